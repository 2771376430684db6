#pragma once

#include <QString>

// The modulo calculator of the bank layouts and the rule of a layout's nosso-número check digit.
namespace tavil::backoffice::boleto {

// Weighs `Documento` from its rightmost character leftwards (a character that is not a digit counts 0 but
// takes its weight): the rightmost character takes `MultiplicadorAtual` when it lies between the first and
// the last weight, otherwise the first; each further character the next weight, the first again after the
// last. `ModuloFinal` is the sum modulo `Modulo`; `DigitoFinal` is `Modulo` minus it, 0 when it is 0 or 1.
class TFscCalcDigito
{
public:
    int Modulo = 11;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    QString Documento;

    int SomaDigitos = 0;
    int ModuloFinal = 0;
    int DigitoFinal = 0;

    // Modulo 11, weights 2 to 9, no weight of the rightmost character.
    void CalculoPadrao();
    void Calcular();
};

// What the text to be weighed is made of.
enum class TComposicaoDigito { CarteiraNossoNumero, NossoNumero };

// One row of the nosso-número digit table: the text, the weights (0 keeps the calculator's standard 2, 9
// and no rightmost weight) and the digit written for the remainders 0 and 1 (otherwise 11 - remainder).
struct TRegraDigitoNossoNumero
{
    TComposicaoDigito Composicao = TComposicaoDigito::CarteiraNossoNumero;
    int MultiplicadorInicial = 0;
    int MultiplicadorFinal = 0;
    int MultiplicadorAtual = 0;
    QString DigitoResto0 = QStringLiteral("0");
    QString DigitoResto1 = QStringLiteral("0");
    // Weights given from the leftmost character, repeated ("3197": 3, 1, 9, 7, 3, ...); when set they take
    // the place of the three multipliers.
    QString PesosDaEsquerda;
};

// Resets the calculator, sets the rule's weights and weighs `texto`.
void CalculaPorRegra(TFscCalcDigito &calculadora, const TRegraDigitoNossoNumero &regra, const QString &texto);
// The digit text of the rule for the calculator's last result.
QString DigitoPorRegra(const TFscCalcDigito &calculadora, const TRegraDigitoNossoNumero &regra);

} // namespace tavil::backoffice::boleto
