/*
 * Builds the read-me text as a list of lines without line ends. It starts with a title block, then
 * each section has a heading, an empty line and its rows, with runs of empty lines between
 * sections. Key rows go through row, which pads the key to a fixed column so that the ": " and the
 * descriptions line up. ctrl spells out a control-key combination. The version, web site and
 * product page strings come from shared values, so the text follows whatever those hold.
 */
#include "timekeeping/leame.h"

#include "shared/exchange.h"

namespace timekeeping {

namespace {

// A key row: the label in a column of `width` characters, then ": " and the description.
QString row(const QString &label, const QString &descripcion, int width = 15)
{
    // leftJustified pads with spaces up to width but never truncates, so a label longer than width
    // pushes its description to the right. For example, ctrl("F1") is 12 characters long and gets
    // 3 spaces to reach 15. The description then starts after 17 characters, once ": " is added.
    return label.leftJustified(width, u' ') + QStringLiteral(": ") + descripcion;
}

QString ctrl(const QString &tecla)
{
    // Produces a leading space, then CTRL +, then the key in double quotes. For the key F1 this is
    // 12 characters, which fits the default width of 15.
    return QStringLiteral(" CTRL + \"%1\"").arg(tecla);
}

void blankLines(QStringList &lines, int n)
{
    // An n of zero or less appends nothing.
    for (int i = 0; i < n; ++i)
        lines.append(QString());
}

} // namespace

QStringList readmeText()
{
    // Lines are appended in the order they are shown; none carries a line end.
    QStringList l;
    l << shared::kVersionText
      << QStringLiteral("Proyecto Kronel, programa libre para salas de alquiler por tiempo")
      << QStringLiteral("Todos los derechos reservados a sus autores")
      << QStringLiteral("Hecho en España");
    // Six empty lines set the title block apart; the sections after it are separated by four.
    blankLines(l, 6);
    l << QStringLiteral("ACERCA DE KRONEL") << QString()
      << QStringLiteral("Kronel le ayuda a gestionar sin complicaciones el alquiler de consolas, ")
      << QStringLiteral(
             "computadoras, ludotecas y cualquier otro dispositivo o servicio que requiera ")
      << QStringLiteral("la medición del tiempo para su control.");
    blankLines(l, 4);
    // The longest colour label, Botón AMARILLO, is 14 characters, one short of the width. So every
    // colour row puts its colon in the same column as the CTRL rows.
    l << QStringLiteral("ACERCA DE LAS FUNCIONES KRONEL") << QString()
      << row(ctrl(QStringLiteral("F1")), QStringLiteral("Abrir Documento de Ayuda")) << QString()
      << row(QStringLiteral("Botón AZUL"), QStringLiteral("Crear Cronómetro"))
      << row(QStringLiteral("Botón ROJO"), QStringLiteral("Eliminar Cronómetro"))
      << row(QStringLiteral("Botón VERDE"), QStringLiteral("Tiempo Ilimitado"))
      << row(QStringLiteral("Botón AMARILLO"),
             QStringLiteral("Tiempo Programado / Prepago (CR - Cuenta Regresiva)"))
      << row(QStringLiteral("Botón CYAN"),
             QStringLiteral("Detener (Bloquear-Tarifar) / Continuar Medición del Tiempo"))
      << QString() << row(ctrl(QStringLiteral("T")), QStringLiteral("Abrir Generador de Tarifas"))
      << row(ctrl(QStringLiteral("I")), QStringLiteral("Cambiar Icono del Cronómetro Seleccionado"))
      << row(ctrl(QStringLiteral("Q")), QStringLiteral("Activar/Desactivar Bloqueo de Iconos"))
      << row(ctrl(QStringLiteral("C")), QStringLiteral("Bloquear Funciones con Contraseña"))
      << QString()
      << row(ctrl(QStringLiteral("F")), QStringLiteral("Activar/Desactivar Generador de Facturas"))
      << row(ctrl(QStringLiteral("L")), QStringLiteral("Abrir Historial de Facturas")) << QString()
      << row(ctrl(QStringLiteral("B")),
             QStringLiteral("Activar/Desactivar Tiempo Gratuito (BONUS)"))
      << row(ctrl(QStringLiteral("H")),
             QStringLiteral("Habilitar TODOS los Cronómetros con Tiempo Ilimitado y Gratuito"))
      << row(ctrl(QStringLiteral("D")),
             QStringLiteral("Detener Medición del Tiempo en TODOS los Cronómetros"))
      << QString()
      << row(ctrl(QStringLiteral("R")),
             QStringLiteral("Establecer Alarma de Seguridad para Dispositivos en Red"))
      << row(ctrl(QStringLiteral("A")), QStringLiteral("Activar/Desactivar Alarma de Seguridad"));
    blankLines(l, 4);
    // The two function-key rows use width 28. Each of those labels is already exactly 28
    // characters (8 leading spaces plus 20 for the first, and 28 counting its two trailing spaces
    // for the second), so nothing is padded. Their descriptions start after 30 characters instead
    // of 17. The 17 spaces before the prepaid-card window heading equal 15 plus the width of ": ",
    // so that heading lines up with the descriptions.
    l << QStringLiteral("ACERCA DE LAS TECLAS DE ACCESO DIRECTO") << QString()
      << row(ctrl(QStringLiteral("1")), QStringLiteral("Tiempo Ilimitado"))
      << row(ctrl(QStringLiteral("3")),
             QStringLiteral("Tiempo Programado / Prepago (CR - Cuenta Regresiva)"))
      << row(ctrl(QStringLiteral("5")), QStringLiteral("Generador de Tarjetas Prepago"))
      << QString() << row(ctrl(QStringLiteral("7")), QStringLiteral("Abrir Detalle Extras"))
      << row(ctrl(QStringLiteral("8")), QStringLiteral("Abrir Registro Tarjetas"))
      << row(ctrl(QStringLiteral("9")), QStringLiteral("Abrir Registro Cronómetros"))
      << row(ctrl(QStringLiteral("0")), QStringLiteral("Abrir Detalle Cronómetro EQ Seleccionado"))
      << QString()
      << row(QStringLiteral("B/ESPACIADORA"),
             QStringLiteral("Detener (Bloquear-Tarifar) / Continuar Medición del Tiempo"))
      << row(QStringLiteral("Tecla \"ESC\""),
             QStringLiteral("Cerrar Ventana/Mostrar Hora del Sistema"))
      << QString()
      << row(QStringLiteral("        Teclas \"F1\" a \"F12\" "),
             QStringLiteral("Seleccionar Cronómetro \"EQ #01\" a \"EQ #12\""),
             28)
      << row(QStringLiteral("Shift + Teclas \"F1\" a \"F3\"  "),
             QStringLiteral("Seleccionar Cronómetro \"EQ #13\" a \"EQ #15\""),
             28)
      << QString() << row(ctrl(QStringLiteral("M")), QStringLiteral("Abrir Menú de Funciones"))
      << row(ctrl(QStringLiteral("S")),
             QStringLiteral("Activar/Desactivar Sumar Tiempo Programado"))
      << row(ctrl(QStringLiteral("V")), QStringLiteral("Activar/Desactivar Mover Cronómetro"))
      << row(ctrl(QStringLiteral("E")), QStringLiteral("Registrar Extras"))
      << row(ctrl(QStringLiteral("N")), QStringLiteral("Escribir Notas")) << QString()
      << QString(17, u' ') + QStringLiteral("(VENTANA TARJETA PREPAGO)") << QString()
      << row(ctrl(QStringLiteral("1")), QStringLiteral("Reiniciar Puntos / Eliminar Tarjeta"))
      << row(ctrl(QStringLiteral("2")), QStringLiteral("Configurar Cámara Web"))
      << row(ctrl(QStringLiteral("3")), QStringLiteral("Conectar Cámara Web"))
      << row(ctrl(QStringLiteral("4")), QStringLiteral("Seleccionar Imagen"))
      << row(ctrl(QStringLiteral("5")), QStringLiteral("Activar/Desactivar Imprimir Factura"))
      << row(ctrl(QStringLiteral("6")), QStringLiteral("Registrar Tarjeta Prepago"));
    // From here on the text is plain prose, one string per line. Continuation lines are indented
    // with spaces to sit under their numbered step.
    blankLines(l, 4);
    l << QStringLiteral("ACERCA DE LA FUNCION DE CUENTA REGRESIVA CON BLOQUEO PROGRAMADO")
      << QString()
      << QStringLiteral(
             "Para poder bloquear otros equipos de la red, Kronel necesita comunicarse con ")
      << QStringLiteral(
             "ellos a través de una unidad o carpeta compartida. Por favor tenga en cuenta las ")
      << QStringLiteral("siguientes instrucciones :") << QString()
      << QStringLiteral(
             "1. Ejecute el programa Kronel y habilite todos los equipos con Tiempo Ilimitado.")
      << QString()
      << QStringLiteral("2. Ingrese a la carpeta del programa Kronel y comparta en red la carpeta "
                        "\"Multimedia\" ")
      << QStringLiteral("   con permisos de sólo lectura.") << QString()
      << QStringLiteral("3. Diríjase al equipo que desea monitorear.") << QString()
      << QStringLiteral(
             "4. Ingrese a través de la red a la carpeta compartida \"Multimedia\" y después a la ")
      << QStringLiteral("   carpeta \"Equipos\".") << QString()
      << QStringLiteral(
             "5. Ejecute el programa \"EQ #01\" o el correspondiente al número del equipo.")
      << QString() << QString()
      << QStringLiteral("   - HASTA AQUI SI SOLO DESEA PROBAR EL PROGRAMA.") << QString()
      << QString()
      << QStringLiteral(
             "6. Copie en el inicio de Windows el programa \"EQ #01\" que acaba de ejecutar.")
      << QString()
      << QStringLiteral("   - Puede copiar la aplicación directamente en la carpeta oculta ")
      << QStringLiteral("     \"C:\\Usuarios\\ESTACION\\AppData\\Roaming\\Microsoft\\Windows\\Menú "
                        "Inicio\\Programas\\Inicio\" ")
      << QStringLiteral("     donde ESTACION identifica la cuenta de usuario del equipo actual.")
      << QString()
      << QStringLiteral(
             "   - Presione la tecla con el logotipo de Windows para acceder al menú de inicio ")
      << QStringLiteral("     y así apagar manualmente el equipo bloqueado (CADUCOR).") << QString()
      << QStringLiteral(
             "   - Si desea desactivar el ADMINISTRADOR DE TAREAS (CTRL+ALT+SUPR) visite ")
      << QStringLiteral("     ") + shared::kProductPage + QStringLiteral("caducor");
    // The links are built by appending a path straight after shared::kProductPage, with no
    // separator added here. Backslashes in these literals are doubled, so each one shows as a
    // single backslash.
    blankLines(l, 4);
    l << QStringLiteral("SOLUCION DE PROBLEMAS") << QString()
      << QStringLiteral(
             "Al reiniciar el equipo, el programa \"EQ #nn.exe\" no puede conectarse a la red.")
      << QString()
      << QStringLiteral(
             "- Trate de encender primero el equipo que funciona como administrador de la ")
      << QStringLiteral("  aplicación Kronel, y después de unos pocos minutos los demás equipos a ")
      << QStringLiteral("  monitorear.") << QString()
      << QStringLiteral(
             "- Verifique la ruta de acceso a la aplicación presionando el botón \"SERVIDOR\" ")
      << QStringLiteral("  mientras el programa \"EQ #nn.exe\" intenta conectarse a la red.")
      << QString()
      << QStringLiteral(
             "    Formato Ruta Carpeta Compartida (LAN) : \"\\\\NombreServidor\\Multimedia\"")
      << QString()
      << QStringLiteral(
             "- Intente deshabilitar las opciones de configuración de las aplicaciones como ")
      << QStringLiteral(
             "  antivirus y de seguridad que puedan afectar la comunicación a través de la ")
      << QStringLiteral("  red, así como la creación de archivos dentro del equipo.") << QString()
      << QStringLiteral(
             "- Si continua el problema, póngase en contacto con el administrador de la red o ")
      << QStringLiteral("  del sistema para comprobar que el equipo funciona correctamente y está ")
      << QStringLiteral("  conectado físicamente a la red.") << QString() << QString()
      << QStringLiteral(
             "No puedo iniciar las aplicaciones \"Kronel.exe\" y \"EQ #nn.exe\" en algunos de mis ")
      << QStringLiteral("equipos por falta de archivos o librerías \"dll\".") << QString()
      << QStringLiteral("- Intente instalar en cada uno de ellos el siguiente programa :")
      << QStringLiteral("  ") + shared::kProductPage + QStringLiteral("descargas/bibliotecas")
      << QString() << QString()
      << QStringLiteral(
             "Deseo detener la reproducción de mensajes de voz al activar o bloquear los ")
      << QStringLiteral("equipos.") << QString()
      << QStringLiteral(
             "- Elimine el contenido de la carpeta \"Kronel\\Sonidos\" o guarde en ella sus ")
      << QStringLiteral(
             "  propios mensajes de voz en formato WAV, conservando los nombres de los archivos.");
    // The contact line uses shared::kWebSite twice, once after a mailbox prefix and once after a
    // scheme, so both follow that one value.
    blankLines(l, 4);
    l << QStringLiteral("COMENTARIOS") << QString()
      << QStringLiteral(
             "Si tienes alguna pregunta o sugerencia puedes escribirme al correo electrónico ")
      << QStringLiteral("proyecto@") + shared::kWebSite + QStringLiteral(" - https://")
            + shared::kWebSite
      << QString() << QStringLiteral("Eso es todo, gracias.") << QString();
    // The final empty string makes the last line of the list blank.
    return l;
}

} // namespace timekeeping
