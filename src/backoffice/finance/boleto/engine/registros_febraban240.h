#pragma once

#include <span>

#include <QString>

#include "backoffice/finance/boleto/engine/campos_registro.h"

// The FEBRABAN frame of every CNAB 240 record, written once for the layouts that write their own records:
// the bank's number (1-3), the batch (4-7), the record's kind (8) and then, for a detail segment, its
// sequence in the batch (9-13), its letter (14), a blank (15) and the movement code (16-17); for the file
// and batch trailers and the file header, nine blanks (9-17). What a bank writes differently in its frame
// is its profile (data); the bank's table holds only the rest of the record.
namespace tavil::backoffice::boleto {

struct TPerfilFebraban240
{
    TCampoRegistro Banco;  // positions 1-3: the bank's code as a literal, or read from the layout
    TFonteCampo Movimento; // positions 16-17 of a detail segment
};

// The file header: the frame and `corpo` from position 18.
QString HeaderArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                         const TContextoRegistro &contexto);
// The batch header (batch 0001, kind 1) and `corpo` from position 9.
QString HeaderLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                      const TContextoRegistro &contexto);
// A detail segment of the batch: the frame with `letra` and `sequencia`, and `corpo` from position 18.
QString Segmento240(const TPerfilFebraban240 &perfil, const char16_t *letra, TFonteCampo sequencia,
                    std::span<const TCampoRegistro> corpo, const TContextoRegistro &contexto);
// The batch trailer (batch 0001, kind 5) and the file trailer (batch 9999, kind 9), `corpo` from 18.
QString TrailerLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                       const TContextoRegistro &contexto);
QString TrailerArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                          const TContextoRegistro &contexto);

} // namespace tavil::backoffice::boleto
