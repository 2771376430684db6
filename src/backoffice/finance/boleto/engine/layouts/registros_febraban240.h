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

// The payer of segment Q (positions 18-153) as FEBRABAN lays it out: the sources of what a bank reads its own
// way — the inscription kind (1), the name (40), the address (40), the district (15), the postal code as it
// is written (8) and the city (15); the document is written as its digits (15) and the state as it stands
// (2).
struct TSacadoSegmentoQ
{
    TFonteCampo Inscricao, Nome, Endereco, Bairro, Cep, Cidade;
};

struct TPerfilFebraban240
{
    TCampoRegistro Banco;  // positions 1-3: the bank's code as a literal, or read from the layout
    TFonteCampo Movimento; // positions 16-17 of a detail segment
    TSacadoSegmentoQ SacadoQ{};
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
// Segment Q: the frame, the payer from the profile and `resto` from position 154.
QString SegmentoQ240(const TPerfilFebraban240 &perfil, TFonteCampo sequencia,
                     std::span<const TCampoRegistro> resto, const TContextoRegistro &contexto);
// The batch trailer (batch 0001, kind 5) and the file trailer (batch 9999, kind 9), `corpo` from 18.
QString TrailerLote240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                       const TContextoRegistro &contexto);
QString TrailerArquivo240(const TPerfilFebraban240 &perfil, std::span<const TCampoRegistro> corpo,
                          const TContextoRegistro &contexto);

} // namespace tavil::backoffice::boleto
