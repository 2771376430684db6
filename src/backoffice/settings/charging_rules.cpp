/*
 * Holds the calculations and checks behind charging, account and e-mail settings, as functions
 * that work on their arguments alone. The three TaxasPela functions each take one known interest
 * rate and derive the other two, by proportion for simple interest and through
 * ConverteTaxaComposta for compound. The Grava and Le functions translate choices to and from
 * their stored text. The validators report a problem as a return value and leave showing it to the
 * caller.
 */
#include "backoffice/settings/charging_rules.h"

#include <cmath>

#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

namespace {
// Simple interest uses these fixed counts and ignores the diasMes and diasAno arguments. As 360 is
// 12 times 30, a yearly rate is exactly twelve monthly ones: 2% a month is 24% a year.
constexpr int kDiasMesSimples = 30;
constexpr int kDiasAnoSimples = 360;
} // namespace

// Pairs with DiasAnoJuros: 30 with 360 and 21 with 252 are both twelve months to the year. Taking
// one count from each mode would break that ratio in the compound conversions.
int DiasMesJuros(bool mesCheio)
{
    return mesCheio ? 30 : 21;
}

int DiasAnoJuros(bool mesCheio)
{
    return mesCheio ? 360 : 252;
}

// Rates are percentages. The formula is (1 + rate) to the power destino/origem, minus 1, computed
// with logarithms; log1p keeps precision for very small daily rates. For 1% over 30 days taken to
// 360, the exponent is 12 and the result about 12.68%. The rate must be above -100 and
// periodosOrigem must not be zero.
double ConverteTaxaComposta(double taxa, double periodosOrigem, double periodosDestino)
{
    return (std::exp(std::log1p(taxa / 100.0) * periodosDestino / periodosOrigem) - 1.0) * 100.0;
}

// With 0.1% a day, simple interest gives 3% a month and 36% a year. Compounded over 30 and 360
// days the same rate gives about 3.04% and 43.31%.
TTaxasJuros TaxasPelaDiaria(double diaria, bool simples, int diasMes, int diasAno)
{
    TTaxasJuros t;
    t.diaria = diaria;
    if (simples) {
        t.mensal = diaria * kDiasMesSimples;
        t.anual = diaria * kDiasAnoSimples;
    } else {
        t.mensal = ConverteTaxaComposta(diaria, 1, diasMes);
        t.anual = ConverteTaxaComposta(diaria, 1, diasAno);
    }
    return t;
}

// Goes through the daily rate to reach the yearly one, while the given monthly rate is returned
// unchanged. A simple 3% gives 0.1% a day and 36% a year.
TTaxasJuros TaxasPelaMensal(double mensal, bool simples, int diasMes, int diasAno)
{
    TTaxasJuros t;
    t.mensal = mensal;
    if (simples) {
        t.diaria = mensal / kDiasMesSimples;
        t.anual = t.diaria * kDiasAnoSimples;
    } else {
        // For 3% with 21 and 252 days, the daily rate is about 0.141% and the yearly one about
        // 42.58%, the same as compounding 3% twelve times.
        t.diaria = ConverteTaxaComposta(mensal, diasMes, 1);
        t.anual = ConverteTaxaComposta(t.diaria, 1, diasAno);
    }
    return t;
}

// Mirror of TaxasPelaMensal, starting from the year: a simple 12% gives about 0.033% a day and 1%
// a month.
TTaxasJuros TaxasPelaAnual(double anual, bool simples, int diasMes, int diasAno)
{
    TTaxasJuros t;
    t.anual = anual;
    if (simples) {
        t.diaria = anual / kDiasAnoSimples;
        t.mensal = t.diaria * kDiasMesSimples;
    } else {
        t.diaria = ConverteTaxaComposta(anual, diasAno, 1);
        t.mensal = ConverteTaxaComposta(t.diaria, 1, diasMes);
    }
    return t;
}

QString AvisoMulta(double multa)
{
    // Exactly 2% passes; the text appears only above it. An empty string means there is nothing to
    // warn about, and the value itself is not changed or refused here.
    return multa > 2.0 ? QStringLiteral("O Código do Consumidor prevê um máximo de 2% para multa.")
                       : QString();
}

QString GravaVencimentoDiaUtil(bool anterior, bool proximo)
{
    // The previous day wins if both flags are set, and "F" is stored when neither is.
    if (anterior)
        return QStringLiteral("A");
    if (proximo)
        return QStringLiteral("P");
    return QStringLiteral("F");
}

QString GravaLimiteDescontoRecebimento(const QString &texto)
{
    const QString limite = texto.trimmed();
    // A blank field is stored as "100". Other text is kept as entered, apart from the outer
    // spaces.
    return limite.isEmpty() ? QStringLiteral("100") : limite;
}

QString GravaBloqueioVendaPrazo(bool marcado, int dias)
{
    // Zero doubles as the "off" value, so the number of days is not kept once the box is unticked.
    return marcado ? QString::number(dias) : QStringLiteral("0");
}

// Reads back what GravaBloqueioVendaPrazo wrote: "15" gives 15. Empty, non-numeric and negative
// text all give 0, the same as an unticked block.
int LeBloqueioVendaPrazo(const QString &armazenado)
{
    bool ok = false;
    const int dias = armazenado.trimmed().toInt(&ok);
    return ok && dias > 0 ? dias : 0;
}

const QList<TContaParametro> &ContasParametrizacoes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The strings fill the struct by position. The third and fourth cannot be derived from
    // each other: "DESC_CONCED" goes with "CTA_DESC_CONC", and "RECEBER" with "CTA_CTAS_RECEBER".
    static const QList<TContaParametro> contas = {
        {QStringLiteral("DBLookupComboBoxCaixa"), QStringLiteral("Caixa:"), QStringLiteral("CAIXA"),
         QStringLiteral("CTA_CAIXA"), QStringLiteral("Conta Caixa")},
        {QStringLiteral("DBLookupComboBoxFuncionarios"), QStringLiteral("Descontos de Funcionários:"),
         QStringLiteral("DESC_FUNC"), QStringLiteral("CTA_DESC_FUNC"),
         QStringLiteral("Conta para descontos de funcionários")},
        {QStringLiteral("DBLookupComboBoxVendaMerc"), QStringLiteral("Venda de Mercadorias:"),
         QStringLiteral("VENDA_MERC"), QStringLiteral("CTA_VENDA_MERC"),
         QStringLiteral("Conta para Venda de mercadorias")},
        {QStringLiteral("DBLookupComboBoxVendaServ"), QStringLiteral("Venda de Serviços:"),
         QStringLiteral("VENDA_SERV"), QStringLiteral("CTA_VENDA_SERV"),
         QStringLiteral("Conta para Venda de Serviços")},
        {QStringLiteral("DBLookupComboBoxCtasReceber"), QStringLiteral("Contas a receber:"),
         QStringLiteral("RECEBER"), QStringLiteral("CTA_CTAS_RECEBER"),
         QStringLiteral("Conta para Contas a Receber de Clientes")},
        {QStringLiteral("DBLookupComboBoxCtasPagar"), QStringLiteral("Contas a pagar:"),
         QStringLiteral("PAGAR"), QStringLiteral("CTA_CTAS_PAGAR"),
         QStringLiteral("Conta para Contas a Pagar Fornecedores")},
        {QStringLiteral("DBLookupComboBoxCompraMerc"), QStringLiteral("Compra de Mercadorias:"),
         QStringLiteral("COMPRA_MERC"), QStringLiteral("CTA_COMPRA_MERC"),
         QStringLiteral("Conta para Compra de mercadorias")},
        {QStringLiteral("DBLookupComboBoxDescontosConcedidos"), QStringLiteral("Descontos Concedidos:"),
         QStringLiteral("DESC_CONCED"), QStringLiteral("CTA_DESC_CONC"),
         QStringLiteral("Conta para Descontos Concedidos")},
        {QStringLiteral("DBLookupComboBoxAcrescimosPagos"), QStringLiteral("Acréscimos Pagos:"),
         QStringLiteral("ACRESC_PAGOS"), QStringLiteral("CTA_ACRESC_PAGOS"),
         QStringLiteral("Conta para Acréscimos Pagos")},
        {QStringLiteral("DBLookupComboBoxAcrescimosRecebidos"), QStringLiteral("Acréscimos Recebidos:"),
         QStringLiteral("ACRESC_RECEB"), QStringLiteral("CTA_ACRESC_RECEBIDOS"),
         QStringLiteral("Conta para Acréscimos recebidos")},
        {QStringLiteral("DBLookupComboBoxDescontosObtidos"), QStringLiteral("Descontos Obtidos:"),
         QStringLiteral("DESC_OBTIDOS"), QStringLiteral("CTA_DESC_OBTIDOS"),
         QStringLiteral("Conta para Descontos Obtidos")},
        {QStringLiteral("DBLookupComboBoxJurosRecebidos"), QStringLiteral("Juros Recebidos:"),
         QStringLiteral("JUROS_RECEB"), QStringLiteral("CTA_JUROS_REC"),
         QStringLiteral("Conta para Juros recebidos")},
        {QStringLiteral("DBLookupComboBoxAdiantamentosClientes"), QStringLiteral("Adiantamentos Clientes:"),
         QStringLiteral("ADIANT_CLIENTE"), QStringLiteral("CTA_ADIANT_CLIENTE"),
         QStringLiteral("Conta para Adiantamentos Clientes")},
        {QStringLiteral("DBLookupComboBoxAdiantamentosFornecedores"),
         QStringLiteral("Adiantamentos Forneced.:"), QStringLiteral("ADIANT_FORNEC"),
         QStringLiteral("CTA_ADIANT_FORNEC"), QStringLiteral("Conta para Adiantamentos Fornecedores")},
        {QStringLiteral("DBLookupComboBoxDespCobranca"), QStringLiteral("Despesas de Cobrança:"),
         QStringLiteral("DESP_COBR"), QStringLiteral("CTA_DESP_COBR"),
         QStringLiteral("Conta para Despesas de Cobrança")},
        {QStringLiteral("DBLookupComboBoxBaixaReceber"), QStringLiteral("Baixa de Conta a Receber:"),
         QStringLiteral("BAIXA_REC"), QStringLiteral("CTA_BAIXA_REC"),
         QStringLiteral("Conta para Baixa de Contas a Receber")},
        {QStringLiteral("DBLookupComboBoxBaixaPagar"), QStringLiteral("Baixa de Conta a Pagar:"),
         QStringLiteral("BAIXA_PAG"), QStringLiteral("CTA_BAIXA_PAG"),
         QStringLiteral("Conta para Baixa de Contas a Pagar")},
    };
    return contas;
}

// Stops at the first failure, so the order of the tests decides which message is given when
// several fields are wrong. Each failure carries the name of the field concerned; nullopt means
// that all tests passed.
std::optional<TFalhaConfiguracao> ValidaConfiguracaoSMTP(const TConfiguracaoSMTP &c)
{
    const QString emailInvalido = QStringLiteral("E-mail inválido.");
    if (!shared::ValidaEmail(c.remetente))
        return TFalhaConfiguracao{emailInvalido, QStringLiteral("edtFrom")};
    // The copy address is optional and is checked only when there is one.
    if (!c.copia.isEmpty() && !shared::ValidaEmail(c.copia))
        return TFalhaConfiguracao{emailInvalido, QStringLiteral("edtEmailCopy")};
    // Server and port are judged by length alone, at least five and two characters: port "25"
    // passes and "7" does not.
    if (c.servidor.length() <= 4)
        return TFalhaConfiguracao{QStringLiteral("Informe o servidor SMTP."), QStringLiteral("edtSMTP_Host")};
    if (c.porta.length() <= 1)
        return TFalhaConfiguracao{QStringLiteral("Porta inválida."), QStringLiteral("edtPort")};
    if (c.usuario.trimmed().isEmpty())
        return TFalhaConfiguracao{QStringLiteral("Usuário inválido."), QStringLiteral("edtUser")};
    // Both limits are inclusive, so 4 and 20 characters are accepted.
    if (c.senha.length() > 20 || c.senha.length() < 4)
        return TFalhaConfiguracao{QStringLiteral("A senha deve ter entre 4 e até 20 caracteres."),
                                  QStringLiteral("edtPaswd")};
    return std::nullopt;
}

// All or nothing: of three fields, none or three filled in passes, one or two does not. A field
// holding only spaces counts as empty, and an empty list passes.
bool CamposEmailCompletos(const QStringList &campos)
{
    int preenchidos = 0;
    for (const QString &campo : campos)
        if (!campo.trimmed().isEmpty())
            ++preenchidos;
    return preenchidos == 0 || preenchidos == campos.size();
}

} // namespace tavil::backoffice
