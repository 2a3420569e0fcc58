#include "functionlockgate.h"

#include "commands/passwordverifier.h"

#include "timekeeping/consolestate.h"

#include "shared/extraslog.h"
#include "shared/paths.h"
#include "shared/recordfile.h"

namespace commands {

namespace {

using shared::RecordVariant;
using shared::RegistroCronometro;

// The administrator record with every switch off and nothing to load.
RegistroCronometro switchesOff()
{
    RegistroCronometro registro;
    registro.PosX = -1;
    return registro;
}

// Writes the administrator's records after the extras log in one replacement of the file: a
// crash leaves the old records or the new ones, and a log that is missing or cut short is filled
// with blank sales first.
bool writeAdministratorRecords(const QString &path, const QList<RegistroCronometro> &records)
{
    return shared::replaceAfterLog(
               path, shared::extraslog::kCapacity, shared::extraslog::blank(), records)
        .done();
}

// A plain-text password kept in `Tiempo`; anything else (a date, an empty member) is none, and
// record 5002 keeps the verifier.
bool holdsPlainPassword(const RegistroCronometro &registro)
{
    return registro.Tiempo.isText() && !registro.Tiempo.text().trimmed().isEmpty();
}

RegistroCronometro verifierRecord(const QString &contraseña)
{
    RegistroCronometro registro;
    registro.Tiempo = RecordVariant::fromText(contraseña.left(PasswordVerifier::kSaltDigits));
    registro.Limite = RecordVariant::fromText(contraseña.mid(PasswordVerifier::kSaltDigits));
    return registro;
}

} // namespace

FunctionLockGate::FunctionLockGate(QString programFolder,
                                   timekeeping::ConsoleState &estado,
                                   Services services)
    : m_programFolder(std::move(programFolder))
    , m_estado(estado)
    , m_services(services)
{
}

QString FunctionLockGate::path() const
{
    return shared::nativePath(shared::extraslog::kFile, m_programFolder);
}

bool FunctionLockGate::ExisteFuncion(quint8 Estado, qint16 Turno)
{
    if (m_contraseña.isEmpty() || Estado != 1 || !m_estado.ImgIndicador[0] || Turno != 0)
        return true;
    m_services.messageBoxes.show(QStringLiteral("Esta función ha sido bloqueada por el "
                                                "administrador."),
                                 QStringLiteral("Kronel - Acceso Denegado"),
                                 platform::MessageBoxes::Icon::Exclamation);
    return false;
}

void FunctionLockGate::CargarContraseña()
{
    timekeeping::ConsoleState &estado = m_estado;
    m_contraseña.clear();
    estado.FuncionesBloqueadas = QString(kFlagsLength, u'0');

    shared::RecordFile file(RegistroCronometro::kLength);
    if (!file.open(path()))
        return;
    RegistroCronometro registro = switchesOff();
    const bool nuevo = file.recordCount() == 0;
    bool convert = false;
    if (nuevo) {
        registro.Tiempo = RecordVariant::fromText({});
        registro.Limite = RecordVariant::fromText(estado.FuncionesBloqueadas);
    } else if (file.read(kAdminRecord, registro) == shared::ReadResult::Read
               && registro.Limite.isText() && !registro.Limite.text().isEmpty()) {
        const QString flags = registro.Limite.text();
        estado.FuncionesBloqueadas
            = flags + QString(std::max(0, kFlagsLength - int(flags.trimmed().size())), u'0');
        convert = holdsPlainPassword(registro);
        RegistroCronometro storedVerifier;
        if (!convert && file.read(kVerifierRecord, storedVerifier) == shared::ReadResult::Read
            && !storedVerifier.Limite.isNoData())
            m_contraseña = storedVerifier.Tiempo.text() + storedVerifier.Limite.text();
    }
    // A file that ends before the record, or a record that cannot be read, leaves every
    // switch off.
    file.close();

    if (nuevo) {
        writeAdministratorRecords(path(), { registro });
    } else if (convert) {
        // A password kept in plain text is replaced by its verifier at once; while no salt can
        // be drawn it stays as it is, for the next start.
        const QString storedVerifier = PasswordVerifier::create(registro.Tiempo.text());
        if (!storedVerifier.isEmpty()) {
            m_contraseña = storedVerifier;
            registro.Tiempo = RecordVariant::fromText({});
            writeAdministratorRecords(path(), { registro, verifierRecord(m_contraseña) });
        }
    }

    if (hasPassword() && estado.FuncionesBloqueadas.contains(u'1'))
        estado.ImgIndicador[0] = true;
    if (!estado.ImgAlarma[0] && !estado.ImgAlarma[1] && registro.PosX != -1) {
        m_services.alarm.ActivarAlarma();
        if (registro.PosX == 0 && estado.ImgAlarma[1])
            estado.ImgAlarma = { true, false };
    }
    if (registro.Valor == shared::Currency::fromUnits(1))
        m_services.printerCounter.ActivarImpresora();
    if (registro.PosY == 1)
        emit commandKey(81, 2);
}

bool FunctionLockGate::CopiarContraseña(bool lockTabActive)
{
    timekeeping::ConsoleState &estado = m_estado;
    RegistroCronometro registro;
    registro.Tiempo = RecordVariant::fromText({});
    registro.Limite = RecordVariant::fromText(estado.FuncionesBloqueadas);
    registro.PosX = estado.ImgAlarma[0] ? 0 : estado.ImgAlarma[1] ? 1 : -1;
    registro.Valor
        = shared::Currency::fromUnits(m_services.printerCounter.ImgImpresoraVisible() ? 1 : 0);
    registro.PosY = estado.ImgIndicador[2] ? 1 : 0;
    // Nothing was written: the locks stay as they were.
    if (!writeAdministratorRecords(path(), { registro, verifierRecord(m_contraseña) }))
        return false;
    estado.ImgIndicador[0]
        = hasPassword() && estado.FuncionesBloqueadas.contains(u'1') && lockTabActive;
    return true;
}

bool FunctionLockGate::checkDigits(const QString &digits) const
{
    return PasswordVerifier::matches(digits, m_contraseña);
}

bool FunctionLockGate::setPassword(const QString &digits)
{
    const QString verifier = PasswordVerifier::create(digits);
    if (verifier.isEmpty())
        return false;
    m_contraseña = verifier;
    return true;
}

} // namespace commands
