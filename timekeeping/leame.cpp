#include "timekeeping/leame.h"

#include "shared/exchange.h"

namespace timekeeping {

namespace {

// A key row: the label in a column of `width` characters, then ": " and the description.
QString fila(const QString &etiqueta, const QString &descripcion, int width = 15)
{
    return etiqueta.leftJustified(width, u' ') + QStringLiteral(": ") + descripcion;
}

QString ctrl(const QString &tecla)
{
    return QStringLiteral(" CTRL + \"%1\"").arg(tecla);
}

void vacias(QStringList &lines, int n)
{
    for (int i = 0; i < n; ++i)
        lines.append(QString());
}

} // namespace

QStringList textoLeame()
{
    QStringList l;
    l << shared::kVersionText
      << QStringLiteral("Proyecto Kronel, programa libre para salas de alquiler por tiempo")
      << QStringLiteral("Todos los derechos reservados a sus autores")
      << QStringLiteral("Hecho en España");
    vacias(l, 6);
    l << QStringLiteral("ACERCA DE KRONEL") << QString()
      << QStringLiteral("Kronel le ayuda a gestionar sin complicaciones el alquiler de consolas, ")
      << QStringLiteral(
             "computadoras, ludotecas y cualquier otro dispositivo o servicio que requiera ")
      << QStringLiteral("la medición del tiempo para su control.");
    vacias(l, 4);
    l << QStringLiteral("ACERCA DE LAS FUNCIONES KRONEL") << QString()
      << fila(ctrl(QStringLiteral("F1")), QStringLiteral("Abrir Documento de Ayuda")) << QString()
      << fila(QStringLiteral("Botón AZUL"), QStringLiteral("Crear Cronómetro"))
      << fila(QStringLiteral("Botón ROJO"), QStringLiteral("Eliminar Cronómetro"))
      << fila(QStringLiteral("Botón VERDE"), QStringLiteral("Tiempo Ilimitado"))
      << fila(QStringLiteral("Botón AMARILLO"),
              QStringLiteral("Tiempo Programado / Prepago (CR - Cuenta Regresiva)"))
      << fila(QStringLiteral("Botón CYAN"),
              QStringLiteral("Detener (Bloquear-Tarifar) / Continuar Medición del Tiempo"))
      << QString() << fila(ctrl(QStringLiteral("T")), QStringLiteral("Abrir Generador de Tarifas"))
      << fila(ctrl(QStringLiteral("I")),
              QStringLiteral("Cambiar Icono del Cronómetro Seleccionado"))
      << fila(ctrl(QStringLiteral("Q")), QStringLiteral("Activar/Desactivar Bloqueo de Iconos"))
      << fila(ctrl(QStringLiteral("C")), QStringLiteral("Bloquear Funciones con Contraseña"))
      << QString()
      << fila(ctrl(QStringLiteral("F")), QStringLiteral("Activar/Desactivar Generador de Facturas"))
      << fila(ctrl(QStringLiteral("L")), QStringLiteral("Abrir Historial de Facturas")) << QString()
      << fila(ctrl(QStringLiteral("B")),
              QStringLiteral("Activar/Desactivar Tiempo Gratuito (BONUS)"))
      << fila(ctrl(QStringLiteral("H")),
              QStringLiteral("Habilitar TODOS los Cronómetros con Tiempo Ilimitado y Gratuito"))
      << fila(ctrl(QStringLiteral("D")),
              QStringLiteral("Detener Medición del Tiempo en TODOS los Cronómetros"))
      << QString()
      << fila(ctrl(QStringLiteral("R")),
              QStringLiteral("Establecer Alarma de Seguridad para Dispositivos en Red"))
      << fila(ctrl(QStringLiteral("A")), QStringLiteral("Activar/Desactivar Alarma de Seguridad"));
    vacias(l, 4);
    l << QStringLiteral("ACERCA DE LAS TECLAS DE ACCESO DIRECTO") << QString()
      << fila(ctrl(QStringLiteral("1")), QStringLiteral("Tiempo Ilimitado"))
      << fila(ctrl(QStringLiteral("3")),
              QStringLiteral("Tiempo Programado / Prepago (CR - Cuenta Regresiva)"))
      << fila(ctrl(QStringLiteral("5")), QStringLiteral("Generador de Tarjetas Prepago"))
      << QString() << fila(ctrl(QStringLiteral("7")), QStringLiteral("Abrir Detalle Extras"))
      << fila(ctrl(QStringLiteral("8")), QStringLiteral("Abrir Registro Tarjetas"))
      << fila(ctrl(QStringLiteral("9")), QStringLiteral("Abrir Registro Cronómetros"))
      << fila(ctrl(QStringLiteral("0")), QStringLiteral("Abrir Detalle Cronómetro EQ Seleccionado"))
      << QString()
      << fila(QStringLiteral("B/ESPACIADORA"),
              QStringLiteral("Detener (Bloquear-Tarifar) / Continuar Medición del Tiempo"))
      << fila(QStringLiteral("Tecla \"ESC\""),
              QStringLiteral("Cerrar Ventana/Mostrar Hora del Sistema"))
      << QString()
      << fila(QStringLiteral("        Teclas \"F1\" a \"F12\" "),
              QStringLiteral("Seleccionar Cronómetro \"EQ #01\" a \"EQ #12\""),
              28)
      << fila(QStringLiteral("Shift + Teclas \"F1\" a \"F3\"  "),
              QStringLiteral("Seleccionar Cronómetro \"EQ #13\" a \"EQ #15\""),
              28)
      << QString() << fila(ctrl(QStringLiteral("M")), QStringLiteral("Abrir Menú de Funciones"))
      << fila(ctrl(QStringLiteral("S")),
              QStringLiteral("Activar/Desactivar Sumar Tiempo Programado"))
      << fila(ctrl(QStringLiteral("V")), QStringLiteral("Activar/Desactivar Mover Cronómetro"))
      << fila(ctrl(QStringLiteral("E")), QStringLiteral("Registrar Extras"))
      << fila(ctrl(QStringLiteral("N")), QStringLiteral("Escribir Notas")) << QString()
      << QString(17, u' ') + QStringLiteral("(VENTANA TARJETA PREPAGO)") << QString()
      << fila(ctrl(QStringLiteral("1")), QStringLiteral("Reiniciar Puntos / Eliminar Tarjeta"))
      << fila(ctrl(QStringLiteral("2")), QStringLiteral("Configurar Cámara Web"))
      << fila(ctrl(QStringLiteral("3")), QStringLiteral("Conectar Cámara Web"))
      << fila(ctrl(QStringLiteral("4")), QStringLiteral("Seleccionar Imagen"))
      << fila(ctrl(QStringLiteral("5")), QStringLiteral("Activar/Desactivar Imprimir Factura"))
      << fila(ctrl(QStringLiteral("6")), QStringLiteral("Registrar Tarjeta Prepago"));
    vacias(l, 4);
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
    vacias(l, 4);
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
    vacias(l, 4);
    l << QStringLiteral("COMENTARIOS") << QString()
      << QStringLiteral(
             "Si tienes alguna pregunta o sugerencia puedes escribirme al correo electrónico ")
      << QStringLiteral("proyecto@") + shared::kWebSite + QStringLiteral(" - https://")
            + shared::kWebSite
      << QString() << QStringLiteral("Eso es todo, gracias.") << QString();
    return l;
}

} // namespace timekeeping
