/*
 * Prints single-record sheets for a movement, a payable, a bank account, an employee and an
 * employee's discount. The five forms follow one pattern: the constructor builds the layout,
 * CarregaConsultas reads the record whose key is in the form's iID member, and ConfiguraRelatorio
 * passes the loaded data to the layout. The opener must set the key before loading, and loading
 * must precede configuring. Each override runs the base's step first.
 */
#include "backoffice/reports/accounts/ui/rel_fichas_simples_forms.h"

#include "backoffice/reports/accounts/plain_sheets.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelMovDiarioFichaFast::TformRelMovDiarioFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelMovDiarioFichaFast"));
    setWindowTitle(QStringLiteral("Ficha do Movimento"));
    // The layout is built once per form. Later runs only give it new data.
    MontaRelFichaMovDiario(*frxReportPrincipal);
}

void TformRelMovDiarioFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    // A local, so the wait notice lasts until the function returns, covering the query below.
    TAguardeRelatorio aguarde;
    // a key matching no movement prints an empty sheet
    SQLMovDiario = CarregaFichaMovDiario(Conexao(), iIDMovDiario);
}

void TformRelMovDiarioFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // Uses what the last load stored and doesn't query again, so a changed key has no effect until
    // CarregaConsultas runs.
    ConfiguraRelFichaMovDiario(*frxReportPrincipal, SQLMovDiario);
}

TformRelContaPagarFichaFast::TformRelContaPagarFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelContaPagarFichaFast"));
    setWindowTitle(QString::fromUtf8("Ficha da Conta à Pagar"));
    MontaRelFichaContaPagar(*frxReportPrincipal);
}

void TformRelContaPagarFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // a key matching no payable prints an empty sheet
    Dados = CarregaFichaContaPagar(Conexao(), iIDContaPagar);
}

void TformRelContaPagarFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelFichaContaPagar(*frxReportPrincipal, Dados);
}

TformRelBancoContaFichaFast::TformRelBancoContaFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelBancoContaFichaFast"));
    setWindowTitle(QString::fromUtf8("Ficha da Conta Bancária"));
    MontaRelFichaBancoConta(*frxReportPrincipal);
}

// The key is the bank account's, iIDConta, not that of a payable or a receivable.
void TformRelBancoContaFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    SQLConta = CarregaFichaBancoConta(Conexao(), iIDConta);
}

void TformRelBancoContaFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // Must receive the same report object the constructor laid out, as the data is meant for that
    // layout.
    ConfiguraRelFichaBancoConta(*frxReportPrincipal, SQLConta);
}

TformRelFuncionarioFichaFast::TformRelFuncionarioFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelFuncionarioFichaFast"));
    setWindowTitle(QString::fromUtf8("Ficha do Funcionário"));
    MontaRelFichaFuncionario(*frxReportPrincipal);
}

void TformRelFuncionarioFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // Loaded on each run, so a sheet printed again shows the employee's record as it is then.
    SQLFuncionario = CarregaFichaFuncionario(Conexao(), iIDFuncionario);
}

void TformRelFuncionarioFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelFichaFuncionario(*frxReportPrincipal, SQLFuncionario);
}

// Unlike the employee sheet above, this one is about a single discount, and so has its own layout,
// key and data.
TformRelDescontoFuncFichaFast::TformRelDescontoFuncFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelDescontoFuncFichaFast"));
    setWindowTitle(QString::fromUtf8("Desconto do Funcionário"));
    MontaRelFichaDescontoFunc(*frxReportPrincipal);
}

void TformRelDescontoFuncFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // Looks up by the discount's key, iIDFuncDesc; the employee's iIDFuncionario would select the
    // wrong record.
    SQLDesc = CarregaFichaDescontoFunc(Conexao(), iIDFuncDesc);
}

void TformRelDescontoFuncFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelFichaDescontoFunc(*frxReportPrincipal, SQLDesc);
}

} // namespace tavil::backoffice
