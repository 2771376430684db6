#include "backoffice/finance/boleto/engine/calc_digito.h"

#include <algorithm>

#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::boleto {

void TFscCalcDigito::CalculoPadrao()
{
    Modulo = 11;
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
}

void TFscCalcDigito::Calcular()
{
    // The rightmost character starts at the weight `MultiplicadorAtual` when it lies in the cycle: as many
    // blanks on the right (they weigh nothing but take their weights) as steps from the first weight.
    const int menor = std::min(MultiplicadorInicial, MultiplicadorFinal);
    const int maior = std::max(MultiplicadorInicial, MultiplicadorFinal);
    int passos = 0;
    if (MultiplicadorAtual >= menor && MultiplicadorAtual <= maior)
        passos = std::abs(MultiplicadorAtual - MultiplicadorInicial);
    const QString texto = Documento + QString(passos, u' ');
    SomaDigitos = shared::SomaPonderadaCiclica(texto, MultiplicadorInicial, MultiplicadorFinal);
    ModuloFinal = Modulo > 0 ? SomaDigitos % Modulo : 0;
    DigitoFinal = (ModuloFinal == 0 || ModuloFinal == 1) ? 0 : Modulo - ModuloFinal;
}

void CalculaPorRegra(TFscCalcDigito &calculadora, const TRegraDigitoNossoNumero &regra, const QString &texto)
{
    calculadora.CalculoPadrao();
    if (!regra.PesosDaEsquerda.isEmpty()) {
        // A character that is not a digit counts 0 but takes its weight, as in Calcular.
        calculadora.Documento = texto;
        int soma = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto[i] >= u'0' && texto[i] <= u'9')
                soma += texto[i].digitValue() *
                        regra.PesosDaEsquerda[i % regra.PesosDaEsquerda.size()].digitValue();
        }
        calculadora.SomaDigitos = soma;
        calculadora.ModuloFinal = soma % calculadora.Modulo;
        calculadora.DigitoFinal = (calculadora.ModuloFinal == 0 || calculadora.ModuloFinal == 1)
                                      ? 0
                                      : calculadora.Modulo - calculadora.ModuloFinal;
        return;
    }
    if (regra.MultiplicadorInicial > 0)
        calculadora.MultiplicadorInicial = regra.MultiplicadorInicial;
    if (regra.MultiplicadorFinal > 0)
        calculadora.MultiplicadorFinal = regra.MultiplicadorFinal;
    if (regra.MultiplicadorAtual > 0)
        calculadora.MultiplicadorAtual = regra.MultiplicadorAtual;
    calculadora.Documento = texto;
    calculadora.Calcular();
}

QString DigitoPorRegra(const TFscCalcDigito &calculadora, const TRegraDigitoNossoNumero &regra)
{
    if (calculadora.ModuloFinal == 0)
        return regra.DigitoResto0;
    if (calculadora.ModuloFinal == 1)
        return regra.DigitoResto1;
    return QString::number(calculadora.DigitoFinal);
}

} // namespace tavil::backoffice::boleto
