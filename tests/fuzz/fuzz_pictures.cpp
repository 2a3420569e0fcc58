// Feeds arbitrary bytes to the programs as one of the pictures they show, through their own
// loading paths: the first byte chooses the picture, the rest is the file. A picture is read by
// its content whatever its name says, so every input can reach each of Qt's picture decoders.
#include "fuzzfolder.h"

#include "Caducor/form3.h"
#include "sales/cardphotocapture.h"
#include "shared/picturefile.h"
#include "timekeeping/stationavatars.h"

#include "platform/fake/fakecamera.h"
#include "platform/fake/fakechoicedialogs.h"
#include "platform/fake/fakependingevents.h"

#include <QApplication>
#include <QPixmap>

#include <array>
#include <cstdint>

namespace {

// The station client's lock picture, as its full-screen window loads it: turned as the file
// says and decoded no larger than the screen.
void lockPicture(const fuzz::Folder &folder, QByteArrayView bytes)
{
    const QString name = QStringLiteral("Multimedia/Fondos/Equipos.jpg");
    folder.write(name, bytes);
    caducor::Form3 window;
    (void)window.showPicture(folder.path() + u'/' + name);
}

// A station's avatar, as the console's station buttons take it; the room picture is taken by the
// same call.
void avatarPicture(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Iconos/Avatar-1.gif"), bytes);
    (void)QPixmap::fromImage(shared::readPicture(timekeeping::avatarPicturePath(folder.path(), 1)));
}

// A card's photo: the one on file, as the card window shows it, and a picture file that the
// operator chooses for a new card, drawn over the card's photo area.
void cardPhoto(const fuzz::Folder &folder, QByteArrayView bytes)
{
    folder.write(QStringLiteral("Recursos/Prepago/000001.bdp"), bytes);
    platform::FakeCamera camera;
    platform::FakePendingEvents pendingEvents;
    platform::FakeChoiceDialogs dialogs;
    dialogs.files.enqueue(folder.path() + QStringLiteral("/Recursos/Prepago/000001.bdp"));
    sales::CardPhotoCapture photos(folder.path(), camera, pendingEvents, dialogs, {});
    (void)QPixmap::fromImage(photos.photo(1));
    (void)photos.choosePicture();
    (void)photos.takePhoto(false, QSize(320, 240));
}

using Reader = void (*)(const fuzz::Folder &, QByteArrayView);
constexpr std::array<Reader, 3> kReaders { lockPicture, avatarPicture, cardPhoto };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The windows are made but never shown: no display is needed.
    static int argc = 1;
    static char name[] = "fuzz_pictures";
    static char *argv[] = { name, nullptr };
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QApplication app(argc, argv);
    (void)offscreen;
    static const fuzz::Folder folder({ QStringLiteral("Multimedia/Fondos"),
                                       QStringLiteral("Iconos"),
                                       QStringLiteral("Recursos/Prepago") });
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    kReaders.at(data[0] % kReaders.size())(folder, bytes);
    folder.clear();
    return 0;
}
