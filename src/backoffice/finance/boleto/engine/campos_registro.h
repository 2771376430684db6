#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <variant>

#include <QString>
#include <QStringList>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"

// Fixed-width CNAB records written from field tables. Each field names its 1-based position, its width,
// its kind and where its value comes from; the one fitter of fixed-width records (registro_fixo.h) pads and
// cuts every field to its width and places it, so a record is exactly as long as its table covers:
// - Numero: decimal digits right-aligned, filled with "0" on the left; a longer number keeps its first
//   digits. No source: zeros.
// - Texto: left-aligned, filled with blanks on the right; a longer text keeps its first characters.
//   No source: blanks (or the literal, when one is given).
// - TextoDireita: right-aligned, filled with blanks on the left; a longer text keeps its first characters.
// - Valor: an amount in whole cents (halves to the even neighbour), right-aligned with zeros; an amount
//   that does not fit (or is negative) is refused, never cut.
// - Data: the date in the field's pattern ("ddmmyy", "ddmmyyyy", "hhnnss"); a date that is not set is
//   written as zeros of the field.
namespace tavil::backoffice::boleto {

class TFscBancoClass;
class TFscTitulo;

using TTipoCampo = bankfiles::TTipoFixo;

// What a field's source may read: the layout, the title of a detail record, the remittance number, the
// record's sequence number, the clock's "now" and the records written so far (or, for a CNAB 240 trailer,
// their count).
struct TContextoRegistro
{
    const TFscBancoClass *Banco = nullptr;
    const TFscTitulo *Titulo = nullptr;
    int NumeroRemessa = 0;
    int Sequencia = 0;
    platform::TDateTime Agora;
    const QStringList *Remessa = nullptr;
    int EntradasAntes = 0; // a CNAB 240 trailer's: the entries written before it
};

// A field's value: a text, a number, an amount, a date, or a text the layout, the beneficiary or the title
// holds, read in place (the view is read while the record is written).
using TValorCampo = std::variant<QString, std::int64_t, platform::Currency, platform::TDateTime, QStringView>;
using TFonteCampo = TValorCampo (*)(const TContextoRegistro &);

struct TCampoRegistro
{
    int Posicao;
    int Tamanho;
    TTipoCampo Tipo;
    const char16_t *Literal = nullptr; // the constant text of a field without source, or a date's pattern
    TFonteCampo Fonte = nullptr;
    // The literal's length when the table was measured once (a body built for a bank); -1: read to its end.
    int TamanhoLiteral = -1;
};

// True when the fields follow one another from position 1 without gap or overlap and end at `tamanho`.
bool TabelaCobreRegistro(std::span<const TCampoRegistro> campos, int tamanho);

// The record of the table; throws EFscBoleto for an amount that does not fit and std::logic_error for a
// table that does not cover `tamanho` columns, field after field.
QString MontaRegistro(std::span<const TCampoRegistro> campos, const TContextoRegistro &contexto, int tamanho);
// The same for a record whose fields come in parts, one after the other (a frame and a bank's body).
QString MontaRegistro(std::initializer_list<std::span<const TCampoRegistro>> partes,
                      const TContextoRegistro &contexto, int tamanho);

// One field's value fitted to its width, as the record writes it.
QString ValorCampo(const TCampoRegistro &campo, const TContextoRegistro &contexto);
// Places one field in a record begun elsewhere, where the record has come to (std::logic_error otherwise).
void MontaCampo(bankfiles::TRegistroFixo &registro, const TCampoRegistro &campo,
                const TContextoRegistro &contexto);
// Places the table's fields in a record begun elsewhere (a frame written by febraban240.h); the fitter
// refuses a field that does not follow the last one placed.
void MontaCampos(bankfiles::TRegistroFixo &registro, std::span<const TCampoRegistro> campos,
                 const TContextoRegistro &contexto);

// The fitter's rules under the names the layouts compose their records by hand with: digits with zeros in
// front keeping the first digits, text with blanks on the right, text with blanks on the left (both keeping
// the first characters).
inline QString AjustaNumero(const QString &digitos, int tamanho)
{
    return bankfiles::ZE(digitos, tamanho);
}
inline QString AjustaTexto(const QString &texto, int tamanho)
{
    return bankfiles::L(texto, tamanho);
}
inline QString AjustaTextoDireita(const QString &texto, int tamanho)
{
    return bankfiles::RE(texto, tamanho);
}
// `valor` in whole cents, `tamanho` digits; throws EFscBoleto when it does not fit (the message names the
// field's positions when `posicao` is above 0).
QString ValorEmCentavos(platform::Currency valor, int tamanho, int posicao = 0);
// The date in a pattern, or zeros of the pattern's length when the date is not set.
using bankfiles::DataOuZeros;

} // namespace tavil::backoffice::boleto
