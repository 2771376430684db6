#pragma once

#include "platform/core/currency.h"

#include <QChar>
#include <QString>
#include <QVariant>

// Number, money and quantity texts, rounding, reading a number out of free text, the amount in words and
// the invoice-title codes. Texts use the fixed Brazilian forms (decimal ",", thousands "."), whatever the
// machine's locale.
namespace tavil::shared {

// Display masks of prices and quantities, process-wide, set at start-up from the decimal places of the
// parameters CASAS_DEC_PRECO and CASAS_DEC_QTDE (",0.00" for 2), and the plain edit masks ("##0.00").
extern QString sFormatoPreco;
extern QString sFormatoQtde;
extern QString sFormatoPrecoSimples;
extern QString sFormatoQtdeSimples;

// Sets the four masks from the numbers of decimals of prices and of quantities; the one road by which
// both programs set them at start-up.
void DefineMascarasExibicao(int casasPreco, int casasQtde);
// The masks for `casas` decimals: "0." followed by one "0" per decimal (none below 0) as the pattern, with
// "," in front for display (",0.000") and "##" for editing ("##0.000").
QString PadraoCasasDecimais(int casas);
QString MascaraExibicao(int casas);
QString MascaraEdicao(int casas);

// The value with `casas` decimals, right-aligned in at least `largura` characters, zero-filled, a minus
// sign in front ("-0005,50"); a wider value is not cut.
QString FormataNumeroComZeros(double valor, int largura, int casas);
// A number text rewritten with `casas` decimals and the given decimal separator, grouped with "." when
// asked ("1234,5", '.', 2 -> "1234.50"). Throws EConvertError when the text is not a number.
QString FormataValorTexto(const QString &texto, QChar separador, int casas, bool milhar);
// "R$ " when asked, then the value with ",0.00".
QString FormataMoeda(bool simbolo, platform::Currency valor);
QString FormataPreco(platform::Currency valor);
QString FormataQuantidade(platform::Currency valor);
// Decimals shown by a display mask: 4 for ".0000", 3 for ".000", 1 for ".0", otherwise 2.
int CasasDecimaisFormato(const QString &mascara);

// The value rounded to `casas` decimals, halves away from zero. Throws EConvertError for 10 decimals or
// more, and ArredondaValor also for fewer than 0 (ArredondaCasas takes them as 0).
double ArredondaValor(int casas, double valor);
double ArredondaCasas(int casas, double valor);

// The number found in free text ("R$ -1.234,56" -> -1234.56), 0 when none.
double ExtraiValor(const QString &texto);

// The amount in Portuguese words with "reais" and "centavos", beginning with a blank, rounded to the cent:
// " um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos", " um milhão de reais",
// " um real e um centavo". Up to the money range (trillions); a negative amount begins with "menos"; NaN,
// infinities and amounts beyond the range raise EConvertError. A money value is written from its own digits,
// every amount it can hold (up to R$ 922.337.203.685.477,58) and nothing raised.
QString ValorPorExtenso(double valor);
QString ValorPorExtenso(platform::Currency valor);
QString Extenso(double valor);
QString Extenso(platform::Currency valor);

// "000000123/001" and, when asked, "/02" with the instalment.
QString FormataNumeroSerie(int numero, int serie, int parcela, bool comParcela);
// "000000123/" and the series text and, when asked, "/" and the extra text.
QString FormataNumeroSerieTexto(int numero, const QString &serie, const QString &extra, bool comExtra);

// Calculation bases of one document item; the Variant fields hold a number or null.
struct TCalcBase
{
    QVariant base;
    QVariant baseFe;
    QVariant bcIcmsUF;
    QString ufEmitente;
    QString ufDestino;
    QVariant baseCalculada;
    QVariant baseSt;
    QVariant baseCalculadaST;
    QVariant bcIcmsUFST;
};

// The record with baseCalculada and baseCalculadaST chosen from the in-state, interstate and per-state
// bases (and bcIcmsUF, bcIcmsUFST defaulted).
TCalcBase DefineBaseCalculo(TCalcBase calc);

} // namespace tavil::shared
