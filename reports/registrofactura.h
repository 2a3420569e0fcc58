#pragma once

#include "shared/recordcodec.h"

#include <QString>

namespace reports {

// The invoice settings: the only record of "Recursos\Kronel.FCT".
struct RegistroFactura
{
    static constexpr int kLength = 2117;
    static constexpr int kImpresora = 100;
    static constexpr int kTextLength = 1000; // Encabezado and PiePagina
    static constexpr int kPrefijo = 8;
    static constexpr QChar kPrefixEnd = QChar(27);

    shared::FixedText Impresora; // device name, padded with blanks
    quint8 DimFuente = 0; // points
    shared::FixedText Encabezado;
    shared::FixedText Prefijo; // the prefix, its end mark, blanks
    qint32 NumeroFactura = 0; // the last receipt issued; -1: the generator is off
    float Impuesto = 0; // percent included in the prices
    shared::FixedText PiePagina;

    // The texts as the receipts use them.
    QString impresora() const; // blanks trimmed
    QString encabezado() const; // trailing blanks removed
    QString piePagina() const;
    // The text before the end mark; a field without one is used whole, without trailing blanks.
    QString prefijo() const;

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroFactura &, const RegistroFactura &) = default;
};

} // namespace reports
