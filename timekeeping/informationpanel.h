#pragma once

#include "timekeeping/consolestate.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/panelreports.h"

#include <QString>

#include <array>

namespace platform {
class Clock;
} // namespace platform

namespace timekeeping {

class RateTables;
class StationDetails;

// The selected station's panel, as the clock loop drives it.
class PanelSteps
{
public:
    virtual ~PanelSteps() = default;
    // Slides and frames that follow every tick of the clock.
    virtual void everyTick() = 0;
    // The large line, the marks and the icon borders, after each per-second pass.
    virtual void everySecond() = 0;
    // Whether the next every-tick step may change what it draws with nothing else happening
    // first: a slide under way, a station selected (its amount and its stop follow every tick),
    // a button being dragged.
    virtual bool moving() const = 0;
};

// What the panel's controls show (places in twips).
struct PanelControls
{
    static constexpr int kRightIn = 3225; // `LblInfoDer` at rest
    static constexpr int kRightOut = 5580; // slid out to the right
    static constexpr int kRightStep = 471;
    static constexpr int kFunctionIn = 6270; // "Sumar", "Mover", "Notas" behind `PctInfo`
    static constexpr int kFunctionOut = 5970;
    static constexpr int kFunctionStep = 50;

    QString LblInfo; // the large line
    QString LblInfoIzq; // the marks
    QString LblInfoCR; // the limit or the card's points
    QString LblInfoDer; // the amount
    int LblInfoDerLeft = kRightIn;
    int LblFuncionTop = kFunctionIn; // `LblFuncion`(1), (2) and (5) move together
    bool AddLabelVisible = true; // `LblFuncion`(1)
    bool NotesLabelRed = false; // `LblFuncion`(5): the station has notes
    bool ImgFacturaBorder = false; // with its hand pointer: the station can be invoiced
    bool ImgImpresoraBorder = false;
    bool ImgAlarmaBorder = false; // both elements together
    // The status icons' tags: true ("1") while the pointer rests on them.
    bool ImgImpresoraTag = false;
    std::array<bool, 2> ImgAlarmaTag {};

    friend bool operator==(const PanelControls &, const PanelControls &) = default;
};

// The information panel under the room: the selected station's time, marks and amount, the
// sliding function labels, the selection frame, and the main window's own mouse events.
class InformationPanel : public PanelSteps
{
public:
    static constexpr int kFrameBorder = 15; // the red frame around the selected button

    struct Services
    {
        const platform::Clock &clock;
        StationDetails &details;
        const RateTables &tarifas;
        FunctionLocks &functionLocks;
        PanelReports &panelReports;
    };

    InformationPanel(ConsoleState &estado, Services services);

    void everyTick() override;
    void everySecond() override;
    bool moving() const override;

    const PanelControls &controls() const { return m_controls; }
    PanelControls &controls() { return m_controls; }

    // The main window's events, on its free area and on `PctInfo`.
    void Form_Click();
    void Form_DblClick();
    void Form_MouseMove();
    void PctInfo_DblClick();
    void PctInfo_MouseMove();
    void LblAutor_MouseMove();

private:
    void tickWithStation(int station);
    void tickWithoutStation();
    void secondWithStation(int station);
    void secondWithoutStation();
    void pointerMoved();
    void showDateHint();

    ConsoleState &m_estado;
    Services m_services;
    PanelControls m_controls;
};

} // namespace timekeeping
