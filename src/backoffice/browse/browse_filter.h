#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "backoffice/browse/filter_condition.h"
#include "shared/routines/browse/grid_filters.h"

namespace tavil::platform::db {
class Connection;
class Query;
class Transaction;
} // namespace tavil::platform::db
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The filter state of the module browse window and its reload (`Filtra`): the kept filters, the quick
// filter in force, the searches and the order become one SELECT for the module, every value bound.
namespace tavil::backoffice {

using shared::TCondicaoSQL;

// A statement with the values of its parameters.
struct ComandoBrowse
{
    QString SQL;
    shared::ParametrosFiltro Parametros;
    bool somenteLeitura = false; // the report generator's statement runs in a read-only transaction
};

// Program-wide values the reload reads (the main window's and the logged-in employee's).
struct ContextoBrowse
{
    platform::db::Connection *conexao = nullptr;
    // The attachment the module's list is read from when it is not `conexao`: the user reports' own
    // (shared/routines/db/report_connection.h), which cannot read the stored secrets.
    platform::db::Connection *conexaoConsulta = nullptr;
    int iFuncionarioLogado = 0;
    int iContaIntegracaoCAIXA = 0; // CTA_CAIXA
    int iCarenciaCobranca = 0;     // DIAS_CARENCIA
    QString sBancoEmUso;           // bank account in use ("" all accounts)
    int iContaEmUso = 0;
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

    // The main window's settings the opening of a module reads.
    bool bFiltrosIniciais = false;   // FILTROS_INICIAIS "S": each module's default quick filter
    int iCorListraPadrao = 15987689; // the default stripe colour
    QString sCampoAdicionalCliente1, sCampoAdicionalCliente2, sCampoAdicionalFornecedor1,
        sCampoAdicionalFornecedor2, sCampoAdicionalEstoque1, sCampoAdicionalEstoque2;
    QString sUsuario_IMendes; // "S": the tax-rule service is in use
    // Told when the bank movements change the account in use (the main window keeps it).
    std::function<void(int iContaEmUso, const QString &sBancoEmUso)> contaEmUsoAlterada;
    // Opens another module's window in place of this one (the main window's way of opening modules).
    std::function<void(const QString &modulo)> abreModulo;
    // Told the server's date each time the window becomes active (the main window keeps it).
    std::function<void(const QDate &data)> dataServidorLida;
    // Ends the main window's web-dashboard server program (the window's closing).
    std::function<void()> encerraServidorDashboard;
    // The main window's boleto of a wallet (the chosen item's caption and Tag) for the listed receivables,
    // and the configuration of a wallet of the current bank account (a Tag below 0: a wallet to create).
    std::function<void(const QString &legenda, int carteira, platform::dataset::ClientDataSet *receber)>
        escolheOBoleto;
    std::function<void(const QString &legenda, int carteira, int conta)> escolheConfBoleto;
};

class TFiltroBrowse
{
public:
    explicit TFiltroBrowse(ContextoBrowse contexto);
    ~TFiltroBrowse();

    // --- state ---
    QStringList ListFiltros;               // descriptions, with the marks "(A)", "(I)", "(T)"
    QList<CondicaoFiltro> ListWhereBrowse; // their conditions
    TCondicaoSQL sWhereBrowseTmp;          // the quick filter in force
    QString sBrowseTempDescricao;
    TCondicaoSQL sWhereBrowseProcura; // the searches
    QString sPesquisasAtivas;
    QString sOrderByBrowse;
    QString status_pesquisa;
    int iFiltroTmp = 0;
    int iFiltroInicial = -1;
    bool bPesquisouNosDetalhes = false;
    bool FAcessarSomenteRelatorios = false;
    bool bNovasOpcoesFiltro = false;
    QString SQL;                                 // the report generator's statement
    shared::ParametrosFiltro ParametrosSQL;      // its date parameters, bound by name
    std::optional<CondicaoFiltro> sUltimoFiltro; // the last condition built in the filter dialog

    // --- results of the last reload ---
    ComandoBrowse ComandoAtual;  // the statement the module's list was opened with
    QString LabelFiltros;        // "Filtros: ..."
    QString LabelPesquisas;      // "Pesquisas: ..."
    bool IrParaUltimo = false;   // the list goes to its last row
    int PermissoesAplicadas = 0; // times the rights were applied to the menus

    // --- accessors ---
    QStringList getFiltros_StrList(int iLimiteCarac, bool bIgnorarInativos, bool bIgnorar_Auto) const;
    TCondicaoSQL getWhereBrowse(int iLimiteCarac, bool bIgnorarInativos, bool bIgnorar_Auto) const;
    QString getFiltros_Str(int iLimiteCarac, bool bIgnorarInativos, bool bIgnorar_Auto) const;
    TCondicaoSQL sWhereBrowse() const { return getWhereBrowse(-1, true, false); }
    QString sFiltrosAtivos() const { return getFiltros_Str(-1, true, false); }
    QString getFiltros_Relatorios() const;
    bool Filtro_TipoExceto(int iIndice) const;
    bool Filtro_Inativo(int iIndice) const; // switched off by the employee or set aside for a quick filter
    bool Filtro_Inativo_Usuario(int iIndice) const;    // "(I)": switched off by the employee
    bool Filtro_Inativo_Temporario(int iIndice) const; // "(T)": set aside while a quick filter is in force
    bool Filtro_Ativo(int iIndice) const;              // neither switched off nor set aside
    // The filter at `iIndice` in force, or switched off by the employee; its visible description kept.
    void Filtro_DefineStatus(int iIndice, bool bAtivar);
    // The filter at `iIndice` and its condition taken out of the kept filters.
    void Filtro_Remove(int iIndice);
    bool Filtro_Automatico(int iIndice) const;
    QString Filtro_Descricao_Visivel(int iIndice) const;
    bool LimpaPesquisaFiltros();
    void Temporario_AjustarFiltros(bool bAtivar);
    QString LeEmailCliente(int iCliente);

    // The fields of the module's dataset that conditions and orders may name (read from the module's
    // source once per module).
    const CamposBrowse &CamposModulo(const QString &sModulo);
    // The order as the dataset allows it: field names of the module with an optional " DESC" each;
    // anything else gives an empty order.
    QString OrdemValida(const QString &sModulo, const QString &sOrderby);

    // Stores FILTRO_INICIAL in the employee's row of the module (which must exist) and sets iFiltroTmp
    // even when storing failed; true when stored.
    bool GravaFiltroInicial(const QString &sModulo, int iFiltro);

    // Loads the kept filters, the status, the initial filter and the order from the employee's row.
    void CarregaFiltrosGravados(const QString &sModulo);

    // The reload. `sWhere` is the kept filters' condition (plain and quick-filter reloads) or the
    // search's condition (searches: its parameters are renamed so that searches never clash).
    bool Filtra(const QString &sModulo, const TCondicaoSQL &sWhere, const QString &sFiltro,
                const QString &sOrderby);

    // The list opened by the last reload.
    platform::db::Query *Consulta() const { return m_consulta.get(); }
    // The bank account whose movement the list shows (0 and "": every account).
    void DefineContaEmUso(int iContaEmUso, const QString &sBancoEmUso);

    platform::db::Connection *Conexao() const { return m_ctx.conexao; }
    // The attachment of the module's list (conexaoConsulta when set, else conexao).
    platform::db::Connection &ConexaoConsulta() const
    {
        return m_ctx.conexaoConsulta ? *m_ctx.conexaoConsulta : *m_ctx.conexao;
    }
    void DefineConexaoConsulta(platform::db::Connection *conexao) { m_ctx.conexaoConsulta = conexao; }
    int IdFuncionario() const { return m_ctx.iFuncionarioLogado; }
    QDate Hoje() const { return m_ctx.hoje ? m_ctx.hoje() : QDate::currentDate(); }

    // --- assemblers ---
    TCondicaoSQL MontaWhereBrowse(const TCondicaoSQL &extra) const;
    TCondicaoSQL MontaWhereClientes() const;
    TCondicaoSQL MontaWhereContas() const;

private:
    ComandoBrowse montaComando(const QString &sModulo, const TCondicaoSQL &sWhere, const QString &sFiltro,
                               const QString &ordem);
    ComandoBrowse comandoCadastros(const QString &m, TCondicaoSQL arg, const QString &sFiltro, QString ordem,
                                   bool &tratado);
    ComandoBrowse comandoNotas(const QString &m, const TCondicaoSQL &arg, const QString &sFiltro,
                               QString ordem, bool &tratado);
    ComandoBrowse comandoFinancas(const QString &m, const TCondicaoSQL &arg, const QString &sFiltro,
                                  QString ordem, bool &tratado);
    void acumulaPesquisa(const TCondicaoSQL &condicao);
    void descartaPesquisas();
    void abre(const ComandoBrowse &comando);
    void gravaFiltros(const QString &sModulo, const QString &sFiltro, const QString &ordemGravar);
    int numeroModulo(const QString &sModulo) const;
    bool parametroLigado(const QString &chave) const;

    ContextoBrowse m_ctx;
    QString m_moduloCampos;
    CamposBrowse m_campos;
    int m_pesquisas = 0;
    TCondicaoSQL m_busca; // the condition of the search being made
    std::unique_ptr<platform::db::Transaction> m_transacao;
    std::unique_ptr<platform::db::Query> m_consulta;
};

// The receivables' select: a common table over V_CONTAS_RECEBER ending in "select * from tb_temp".
QString SQLContasReceber();

// --- pieces of conditions ---
TCondicaoSQL Texto(const QString &sql);
TCondicaoSQL operator+(const TCondicaoSQL &a, const TCondicaoSQL &b);
// The pieces trimmed, the empty ones left out, joined by " and " (no " where ").
TCondicaoSQL JuntaPecas(const QList<TCondicaoSQL> &pecas);
// " where " + the joined pieces, or empty when none remains.
TCondicaoSQL Onde(const QList<TCondicaoSQL> &pecas);
// The same condition with every parameter renamed `prefixo` + "_" + its name.
TCondicaoSQL RenomeiaParametros(const TCondicaoSQL &c, const QString &prefixo);
// The fields of a statement's result.
CamposBrowse CamposDaConsulta(const platform::db::Query &query);

} // namespace tavil::backoffice
