/*
 * Answers the report forms' small questions from fixed data. A contact code goes through the
 * contact table to a kind and from there to its description, and a form's component name is looked
 * up in a list of name and number pairs. TformRelPadraoFast asks for that number once, when the
 * form is created, and uses it when a report has been produced.
 */
#include "shared/routines/reports/report_functions.h"

#include <utility>

#include "shared/routines/text/code_tables.h"

namespace tavil::shared {

QString ContatoStrToText(const QString &codigo)
{
    return TipoContatoParaDescricao(TextoParaTipoContato(codigo));
}

bool IsMEI()
{
    return false;
}

int RecursoRelatorio(const QString &nomeFormulario)
{
    // Names are compared letter for letter, case included: the entry numbered 57 begins with a
    // capital F while the others begin with a small one. A form whose object name differs from its
    // entry gets 0.
    static const std::pair<const char *, int> recursos[] = {
        {"formRelCurvaABCClientesFast", 9},
        {"formRelContatosClientesFast", 11},
        {"formRelResumoVendasClienteEstoque", 12},
        {"formRelResumoComprasFornecedorEstoque", 16},
        {"formRelPrevisaoCompraFast", 21},
        {"formRelEstoqueQtdReservadaFast", 22},
        {"formRelVendasECFFast", 23},
        {"formRelCurvaABCEstoqueFast", 25},
        {"formRelPedidosFast", 27},
        {"formRelTotalizacaoEstoqueFast", 29},
        {"formRelComposicaoFast", 30},
        {"formRelOrdensComposicaoFast", 31},
        {"formRelPreVendasFast", 32},
        {"formRelProdutosGradeFast", 33},
        {"formRelVendasFast", 38},
        {"formRelNotasCanceladasFast", 40},
        {"formRelCorrelacaoNSUFast", 41},
        {"formRelComissoesFast", 42},
        {"formRelEntregasFast", 43},
        {"formRelRomaneioCargasFast", 44},
        {"formRelResumoVendasFast", 45},
        {"formRelComprasFast", 48},
        {"formRelResumoComprasFast", 49},
        {"formRelCaixaDiaFast", 50},
        {"formRelFluxoCaixaFast", 51},
        {"formRelGerencialHojeFast", 52},
        {"formRelResumoContasReceberFast", 53},
        {"formRelCobrancasFast", 54},
        {"formRelContasReceberPlanoContasFast", 55},
        {"FormRelBoletosEmitidos", 57},
        {"formRelResumoContasPagarFast", 58},
        {"formRelContasPagarPlanoContasFast", 60},
        {"formRelBalanceteSaldoFast", 61},
        {"formRelBalanceteFast", 62},
        {"formRelTotDescontoFuncFast", 65},
    };
    for (const auto &[nome, numero] : recursos) {
        if (nomeFormulario == QLatin1String(nome))
            return numero;
    }
    // The form base also takes 0 as "no number set yet" in Recurso, so a real feature must not use
    // it.
    return 0;
}

} // namespace tavil::shared
