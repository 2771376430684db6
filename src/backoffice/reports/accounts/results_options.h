#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The options of "Relatório de Resultados" and the accounts it lists, without widgets.
namespace tavil::backoffice {

struct TOpcoesResultados
{
    QDate inicial, final;
    bool planoContas = false, ativo = false, passivo = false, receita = false, despesa = false,
         pagamento = false;
    bool movDiario = false; // "Considerar Mov. diário" of the payment mode (not stored)
    bool vendas = false, agrupar = false, totGrupo = false;
    QList<int> naturezas; // the ticked natures of operation, in list order
    bool saldoContas = false, receber = false, pagar = false, estoques = false, resumido = false,
         semCabecalho = false;
    QDate vencRecIni, vencRecFim, vencPagIni, vencPagFim;
};

// "Marcado" / "Desmarcado", and back (anything but "Marcado" is unticked).
QString ConverteBoolStr(bool marcado);
bool ConverteStrBool(const QString &dado);

// "Rel_Resultados.ini" in the folder "Exportacao" of the local folder.
QString ArquivoOpcoesResultados();
// The year of the server's date: the default period of the results runs over it.
int AnoServidor(platform::db::Connection &conexao);
// Writes every option (the natures as their ids joined by ","); false when the file cannot be written.
bool GravarIniOpcoesMarcadas(const QString &arquivo, const TOpcoesResultados &opcoes);
// The stored options over `padrao`: an absent box reads unticked, an absent or empty date keeps the
// default; the stored natures are ticked among `naturezasDaLista` (an id no longer listed is skipped);
// without stored natures every listed one stays ticked.
TOpcoesResultados LerIniOpcoesMarcadas(const QString &arquivo, const TOpcoesResultados &padrao,
                                       const QList<int> &naturezasDaLista);

// True when at least one section would print: "Plano de contas" with a group, or sales, receivables,
// payables, balances or stock.
bool AlgumaSecaoResultados(const TOpcoesResultados &opcoes);

// The kind of account by the first digit of its parent's code, as the statement groups them ("1" Ativo,
// "2" Passivo, "3" Receita, "4" Despesa), and the order of the groups (assets, liabilities, revenues,
// expenses).
struct TContaResultado
{
    int id = 0;
    QString descricao, tipo, descPai;
    bool marcado = true; // REL_RESULTADOS other than "N"
};
// The active analytic accounts (codes of 13 characters or more) of the ticked groups (every group when none
// is ticked), by group and parent's description; `todas` also those left out ("N").
std::vector<TContaResultado> ContasResultados(platform::db::Connection &conexao,
                                              const TOpcoesResultados &grupos, bool todas);
// Every account of the chart listed again, then the `desmarcadas` left out, in one transaction: on a
// failure nothing changes and the error rises.
void GravaContasResultados(platform::db::Connection &conexao, const QList<int> &desmarcadas);

} // namespace tavil::backoffice
