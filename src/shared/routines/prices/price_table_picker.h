#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QMap>
#include <QString>
#include <QVariant>

#include "shared/routines/prices/price_table_types.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The price-table picker without widgets: the list of tables, the selected table, the choice typed or
// given by key or by the customer, the application of the selected table to a document's item rows and
// the locks that keep the lines of one item in order under a minimum quantity. The picker frame of the
// documents (ui/) shows it; the point of sale and the optical tab use it the same way.
//
// The host's item rows are plain values (`DataSet_Itens`, not owned, in the document's order); the
// operations that in a grid would move to a row answer the record number to move to instead.
namespace tavil::shared {

class TPesqTabelaPrecos
{
public:
    explicit TPesqTabelaPrecos(platform::db::Connection &conexao);
    virtual ~TPesqTabelaPrecos() = default;

    // --- state set by the host ---
    bool bUsar_Tab_Preco() const { return m_bUsar; }
    virtual void setUsar_Tab_Preco(bool usar) { m_bUsar = usar; }
    bool bTemConfirmacao = false;
    bool bAplicar_Sempre_CampoDesconto = false;
    int iCasasDecPreco = 2;
    TItemAtivo Regra_ItemAtivo;
    const std::vector<TLinhaTabelaPreco> *DataSet_Itens = nullptr;

    platform::db::Connection &conexao() const { return m_conexao; }

    // --- selection ---
    int Selecionada() const { return m_selecao; }
    // The table on which the list stands (the selected one after a choice); empty when none is selected.
    TTabela_Preco Tabela_Preco() const;
    // The list as last opened, and its current row (-1: none).
    const std::vector<TLinhaListaTabelaPreco> &Lista() const { return m_lista; }
    int LinhaAtual() const { return m_linhaAtual; }
    void setLinhaAtual(int linha);
    // The text of the edit box.
    const QString &TextoEdicao() const { return m_texto; }
    void setTextoEdicao(const QString &texto) { m_texto = texto; }

    // Opens the list: active tables plus `iID_Associada` (even inactive), the typed condition, and the
    // empty row first when there is no condition.
    void Abrir_Tabela_Preco(const QString &sTexto, int iID_Associada, bool bTodas);
    // Selects a table by key (a saved or imported document, a customer's table).
    void setTabelaPreco(int iID, bool bMsg_Troca, bool bMesmoInativa);
    void Define_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente, bool bComItens);
    // Confirms a change of table when items exist (the list stands on the new row).
    bool Troca_Tabela_Preco(int TabelaPreco_Selecionada);
    bool Tabela_Permitida();

    // Enter in the edit box: what the frame does next.
    enum class TResultadoDigitado { Selecionou, Recusou, MostrarLista, Limpou };
    TResultadoDigitado EscolhaDigitada(const QString &texto);
    // The list's current row taken at once (list mode, a click confirmed).
    void SelecionaLinhaAtual();

    void Msg_Doc_TabPreco(const QString &sDoc, const QString &sMsg_Extra);

    // --- application to item rows ---
    TResult_Aplicacao Aplicar_TabelaPrecos(TLinhaTabelaPreco &linha, bool comCampoTabela,
                                           int iRecNo_ItemAlterando, bool bTestar, bool bConsid_TodosItens,
                                           bool bMostrar_Msg);
    TOper_Usar Operacao_Usuario_TabPreco(const QString &sOperacao, bool bPercentual,
                                         platform::Currency cVlr_Usuario, const TResult_Aplicacao &Tab_Preco);
    // True = blocked; `linhaBloqueio` gets the record number the grid moves to on a block.
    bool ItemAnterior_SemQtde(int iRecNoAtual, bool bItemNovo, int *linhaBloqueio = nullptr);
    bool PodeAlterarQtd_Item(int iRecNoAtual);
    // False = refused; `linhaBloqueio` gets the locking line (the grid moves there).
    bool PodeExcluir_Item(int iRecNoAtual, int *linhaBloqueio = nullptr);
    void Msg_TabelaRemovida();

    // --- class-level services ---
    static QString Param_NFe_Usar_Tabela_Preco();
    static QString Param_NFCe_Usar_Tabela_Preco(bool bDoCliente);
    static QString Param_DAV_Usar_Tabela_Preco();
    static QString Param_DAVOS_Usar_Tabela_Preco();
    static QString DescrParam_Usar_Tabela_Preco(const QString &sModulo, const QString &sArt_Modulo,
                                                bool bDoCliente);
    static QString Descr_Opcao_TabPreco();
    static QString Descr_Opcao_TabPreco_Cliente();
    static int BuscaID_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente);
    static QString BuscaNome_TabelaPreco_Cliente(const QMap<QString, QVariant> &DataSet_Cliente);
    static QString Texto_TabelaInativa(bool bInativa);
    static void Aviso_AtivarParametro(platform::db::Connection &conexao);
    // Asks, before any transaction opens, whether the price table switched on in the first module is
    // switched on in the others too: "S" or "N", or empty when it is not the first (nothing asked).
    static QString PerguntaDemaisModulos(platform::db::Connection &conexao, const QString &sParam_Gravando);
    // Asks, then writes the answer in a transaction of its own.
    static void GravarDemaisModulos(platform::db::Connection &conexao, const QString &sParam_Gravando);
    // Writes the answer given before in the caller's transaction (left open), when the key is still the
    // only one of the five recorded and on; nothing when the answer is empty.
    static void GravarDemaisModulos(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                                    const QString &sParam_Gravando, const QString &valor);
    static void Msg_TabelaInativa();
    static void Msg_Cliente_Com_Tabela();
    static void Msg_ClienteTabela_DocItens(const QString &sAtalho);
    static void Msg_InativaConvenio();
    static void Msg_InativaTabelaPrecos();
    static void Msg_ImpAplicar_TabPreco();
    static QString Msg_Locacao_Importada_Parcela();
    static TResult_Aplicacao Nao_Aplicar_Tab_Preco();
    // Whether the key reads "S" (shared row).
    static bool ParametroLigado(platform::db::Connection &conexao, const QString &chave);

protected:
    // The frame collapses its list before a question or a notice.
    std::function<void()> aoRecolherLista;

private:
    const TLinhaTabelaPreco *LinhaItem(int iRecNo) const;
    bool Item_Ativo(const TLinhaTabelaPreco &linha) const;
    int Lancamento_Posterior(int iRecNoAtual, bool bExclusao);
    void Recolher();

    platform::db::Connection &m_conexao;
    bool m_bUsar = false;
    int m_selecao = 0;
    QString m_texto;
    std::vector<TLinhaListaTabelaPreco> m_lista;
    int m_linhaAtual = -1;
};

// The list statement of the price tables, with its bound values (`SQL_Tabela_Preco` of the registration):
// active tables plus the associated one, an optional condition (by key or by the beginning of the name,
// case-insensitive) and the empty row for no table first. Inactive names end in " (Inativa)".
struct TConsultaTabelaPreco
{
    QString sql;
    QMap<QString, QVariant> parametros;
};
TConsultaTabelaPreco SQL_Buscar_Tabela_Preco(const QString &sTexto, int iID_Associada, bool bTodas,
                                             bool bRegNulo);
std::vector<TLinhaListaTabelaPreco> CarregaListaTabelaPreco(platform::db::Connection &conexao,
                                                            const TConsultaTabelaPreco &consulta);

} // namespace tavil::shared
