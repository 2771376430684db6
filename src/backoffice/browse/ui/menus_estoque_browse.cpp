/*
 * Fills the stock window's "Editar", "Arquivo" and "Relatórios" menus and carries out the commands
 * that need more than opening a form. Simple reports go through the window's itemRegistro, while
 * those that work on the product list go through abreFormularioProdutos or abreResumoListados,
 * some of them only after a test that the grid has rows. Each entry of the second kind is also
 * tied to its form class by RequerFormulario. Commands that can change products filter the list
 * again when their form reports success.
 */
#include "backoffice/browse/ui/menus_estoque_browse.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

// The menu entries capture this object and reach the window through it, so both must live as long
// as the entries can be clicked.
TMenusEstoqueBrowse::TMenusEstoqueBrowse(TFormBrowse &janela) : m_janela(janela) {}

// No module is tested here, so the caller must run this for the stock window only. It should run
// once, since a second call would add the "Composições" and "Lotes e Validade" sub-menus again.
void TMenusEstoqueBrowse::Monta()
{
    // The two helpers forward to the window and only shorten the calls below; the lambdas that
    // live on in the menus are the ones passed as acao.
    const auto item = [this](QMenu *menu, const char *nome, const QString &texto,
                             std::function<void()> acao) {
        return m_janela.itemMenu(menu, nome, texto, std::move(acao));
    };
    // classe names the registered form. The module argument stays empty in every call of this
    // method.
    const auto itemRegistro = [this](QMenu *menu, const char *nome, const QString &texto, const char *classe,
                                     const QString &modulo) {
        return m_janela.itemRegistro(menu, nome, texto, classe, modulo);
    };
    QMenu *MenuEditar = m_janela.MenuEditar;
    QMenu *MenuArquivo = m_janela.MenuArquivo;
    QMenu *MenuRelatorios = m_janela.MenuRelatorios;
    QAction *MenuItemSair = m_janela.MenuItemSair;
    QAction *reajuste = item(MenuEditar, "Reajustedepreos1", QStringLiteral("Reajuste / Preço promocional"),
                             [this] { Reajustedepreos1Click(); });
    QAction *replicar = item(MenuEditar, "Alteraoemmassa", QStringLiteral("Replicar alterações"),
                             [this] { AlteraoemmassaClick(); });
    MenuEditar->insertAction(reajuste, replicar);
    MenuEditar->insertAction(MenuItemSair, reajuste);
    // The list is read again only when the form returns true, so closing it without a result keeps
    // the grid as it was.
    QAction *referencia = item(MenuEditar, "Gerarreferencia1", QStringLiteral("Gerar referência"), [this] {
        if (m_janela.abreFormularioProdutos(QStringLiteral("TFormEstoque_Codigo_Referencia")))
            m_janela.Filtra();
    });
    // MenuItemSair is the fixed anchor: what is inserted before it later ends up nearer to it. The
    // reference entry therefore follows the price adjustment, and the separator closes the group.
    MenuEditar->insertAction(MenuItemSair, referencia);
    MenuEditar->insertSeparator(MenuItemSair);
    // the inventory register's wizard
    itemRegistro(MenuArquivo, "Inventario1", QStringLiteral("Inventário"), "TformRelInventarioFast",
                 QString());
    itemRegistro(MenuRelatorios, "mniRelVendasNFCeSat", QStringLiteral("Vendas NFCe/SAT"),
                 "TformRelNFCeSatFast", QString());
    itemRegistro(MenuRelatorios, "mniRelCondicionais", QStringLiteral("Condicionais"), "TfrmRelCondicionais",
                 QString());
    itemRegistro(MenuRelatorios, "mniRelVendasECFFast", QStringLiteral("Vendas no ECF"),
                 "TformRelVendasECFFast", QString());
    itemRegistro(MenuRelatorios, "mniRelVendasDFe", QStringLiteral("Vendas por DFe"), "TformRelVendasDFe",
                 QString());
    // the future-delivery balances of every customer
    itemRegistro(MenuRelatorios, "EntregasFuturas2", QStringLiteral("Entregas Futuras"),
                 "TformRelEntregaFuturaCliente", QString());
    // the stock reports: the minimum quantity gets the listed products ("Considerar filtros")
    shared::RequerFormulario(
        item(MenuRelatorios, "mniRelEstoqueQtdMinima", QStringLiteral("Quantidade Mínima"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelEstoqueQtdMinimaFast")); }),
        QStringLiteral("TformRelEstoqueQtdMinimaFast"));
    // The class name appears twice, once for the click and once for the requirement. The two must
    // match, or the entry would be governed by one form and open another.
    shared::RequerFormulario(
        item(MenuRelatorios, "mniRelPrevisaoCompra", QStringLiteral("Previsão de Compra"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelPrevisaoCompraFast")); }),
        QStringLiteral("TformRelPrevisaoCompraFast"));
    // the current product's quantity history and the best sellers: only over a grid with rows
    const auto comLinhas = [this](const char *classe, bool produtoAtual) {
        // Returns the click handler instead of doing the work. classe and produtoAtual are copied
        // because the parameters are gone at the click; the pointer stays valid because the
        // callers pass literals.
        return [this, classe, produtoAtual] {
            // active() comes first so that a closed dataset is not asked whether it is empty.
            // Either case gives the message and no form is created.
            if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                       platform::MessageKind::Information);
                return;
            }
            // The map stays empty unless the report is about one product. With produtoAtual true
            // and a current row whose ID_IDENTIFICADOR is 15, the form receives iIDIdentificador =
            // 15.
            QVariantMap p;
            if (produtoAtual)
                p.insert(QStringLiteral("iIDIdentificador"),
                         m_janela.valorAtual(QStringLiteral("ID_IDENTIFICADOR")).toInt());
            m_janela.abreFormularioProdutos(QLatin1String(classe), p);
        };
    };
    // The flag true passes the current product; the best sellers and the stock totals below pass
    // false and receive no product id.
    shared::RequerFormulario(item(MenuRelatorios, "HistoricodeQuantidade1",
                                  QStringLiteral("Histórico de Quantidade"),
                                  comLinhas("TformRelHistoricoQtdeEstoque", true)),
                             QStringLiteral("TformRelHistoricoQtdeEstoque"));
    shared::RequerFormulario(item(MenuRelatorios, "ProdutosMaisVendidos1",
                                  QStringLiteral("Produtos Mais Vendidos"),
                                  comLinhas("TProdMaisVendidos", false)),
                             QStringLiteral("TProdMaisVendidos"));
    // the purchases of the listed products
    shared::RequerFormulario(
        item(MenuRelatorios, "mniRelEstResumoCompras", QStringLiteral("Resumo das Compras"),
             [this] {
                 // The test is written out here because comLinhas has no way to pass
                 // bProdutosGrid, which this form needs.
                 if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                     shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                            platform::MessageKind::Information);
                     return;
                 }
                 m_janela.abreFormularioProdutos(QStringLiteral("TformRelResumoComprasFast"),
                                                 {{QStringLiteral("bProdutosGrid"), true}});
             }),
        QStringLiteral("TformRelResumoComprasFast"));
    shared::RequerFormulario(item(MenuRelatorios, "mniRelTotalizacaoEstoque",
                                  QStringLiteral("Totalização do Estoque"),
                                  comLinhas("TformRelTotalizacaoEstoqueFast", false)),
                             QStringLiteral("TformRelTotalizacaoEstoqueFast"));
    // The sub-menu is created directly on the menu, so its object name has to be set by hand; the
    // entries get theirs from the name argument.
    QMenu *composicoes = MenuRelatorios->addMenu(QStringLiteral("Composições"));
    composicoes->setObjectName(QStringLiteral("Composicoes1"));
    itemRegistro(composicoes, "mniRelComposicoes", QStringLiteral("Composições"), "TformRelComposicaoFast",
                 QString());
    itemRegistro(composicoes, "mniRelOrdensComposicao", QStringLiteral("Ordens de Composição"),
                 "TformRelOrdensComposicaoFast", QString());
    itemRegistro(composicoes, "mniRelTempoDeProducao", QStringLiteral("Tempo de Produção"),
                 "TformRelTempoDeProducao", QString());
    itemRegistro(composicoes, "mniRelComposicaoSaldos", QStringLiteral("Saldo de Produtos"),
                 "TFRelComposicaoSaldos", QString());
    itemRegistro(composicoes, "mniRelComposicaoLotes", QStringLiteral("Lotes"), "TformRelComposicaoLotes",
                 QString());
    QMenu *lotes = MenuRelatorios->addMenu(QStringLiteral("Lotes e Validade"));
    lotes->setObjectName(QStringLiteral("LoteseValidade1"));
    shared::RequerFormulario(
        item(lotes, "Entradas1", QStringLiteral("Entradas"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelLoteItem")); }),
        QStringLiteral("TformRelLoteItem"));
    shared::RequerFormulario(
        item(lotes, "mniRelLotesSaidas", QStringLiteral("Saídas"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelLoteItemSaida")); }),
        QStringLiteral("TformRelLoteItemSaida"));
    // Unlike the two entries above, which hand over to abreFormularioProdutos, this one opens as a
    // plain registered form.
    itemRegistro(lotes, "mniRelLotesEmEstoque", QStringLiteral("Em Estoque"), "TformRelLoteValidade",
                 QString());
    itemRegistro(MenuRelatorios, "mniRelDocImportados", QStringLiteral("DAV's importados"),
                 "TformRelDocImportados", QString());
    itemRegistro(MenuRelatorios, "mniRelProdutosReservados", QStringLiteral("Produtos Reservados"),
                 "TformRelEstoqueQtdReservadaFast", QString());
    itemRegistro(MenuRelatorios, "mniRelProdutosGrade", QStringLiteral("Produtos com Grade"),
                 "TformRelProdutosGradeFast", QString());
    shared::RequerFormulario(
        item(MenuRelatorios, "Listadepreos1", QStringLiteral("Lista de preços"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelListadeprecosfast")); }),
        QStringLiteral("TformRelListadeprecosfast"));
    itemRegistro(MenuRelatorios, "mniRelLocaisEstoque", QStringLiteral("Produtos por Locais"),
                 "TformRelLocaisEstoque", QString());
    itemRegistro(MenuRelatorios, "mniRelProdutoCustoVenda", QStringLiteral("Produtos Custo x Venda por Data"),
                 "TformRelProdutoCustoVendaFast", QString());
    shared::RequerFormulario(
        item(MenuRelatorios, "mniRelEstResumoVendasVendedor",
             QStringLiteral("Resumo das Vendas por Vendedor"),
             [this] { m_janela.abreFormularioProdutos(QStringLiteral("TformRelResumoVendasVendedor")); }),
        QStringLiteral("TformRelResumoVendasVendedor"));
    itemRegistro(MenuRelatorios, "mniRelEstResumoDasVendasSintetico",
                 QStringLiteral("Resumo Sintético das Vendas"), "TformRelResumoVendasSinteticoFast",
                 QString());
    // reports that open only over a grid with rows ("Não há dados a exibir." on an empty one)
    const auto itemComDados = [&](const char *nome, const QString &texto, const char *classe,
                                  const QVariantMap &propriedades) {
        // The outer lambda may capture by reference because it is called only while Monta runs.
        // The inner one stays in the menu, so it copies the class pointer and the property map.
        shared::RequerFormulario(item(MenuRelatorios, nome, texto,
                                      [this, classe, propriedades] {
                                          if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                                              shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                                                     platform::MessageKind::Information);
                                              return;
                                          }
                                          m_janela.abreFormularioProdutos(QLatin1String(classe),
                                                                          propriedades);
                                      }),
                                 QLatin1String(classe));
    };
    // the summary of the listed products' sales
    itemComDados("mniRelEstResumoDasVendasFast", QStringLiteral("Resumo das Vendas"),
                 "TformRelResumoVendasFast", {{QStringLiteral("bProdutosGrid"), true}});
    // An empty map means the form gets no extra property from this entry; the rows test still
    // applies, as it does to the sales by NCM below.
    itemComDados("mniRelResumoVendasPisCofins", QStringLiteral("Resumo das Vendas por PIS/Cofins"),
                 "TformRelResumoVendasPisCofins", {});
    itemComDados("mniRelResumoVendasNCM", QStringLiteral("Resumo das Vendas por NCM"),
                 "TformRelResumoVendasNCMFast", {});
    // The window's method receives the form class, the name of the property that marks the call as
    // coming from the stock list, and the key field of the listed rows. The purchases entry below
    // differs only in its class. Neither tests for rows here.
    shared::RequerFormulario(item(MenuRelatorios, "mniRelEstResumoVendasItemCliente",
                                  QStringLiteral("Resumo das Vendas por Item/Cliente"),
                                  [this] {
                                      m_janela.abreResumoListados(
                                          QStringLiteral("TformRelResumoVendasClienteEstoque"),
                                          QStringLiteral("bBrowseEstoque"),
                                          QStringLiteral("ID_IDENTIFICADOR"));
                                  }),
                             QStringLiteral("TformRelResumoVendasClienteEstoque"));
    shared::RequerFormulario(item(MenuRelatorios, "mniRelEstResumoComprasItemFornecedor",
                                  QStringLiteral("Resumo das Compras por Item/Fornecedor"),
                                  [this] {
                                      m_janela.abreResumoListados(
                                          QStringLiteral("TformRelResumoComprasFornecedorEstoque"),
                                          QStringLiteral("bBrowseEstoque"),
                                          QStringLiteral("ID_IDENTIFICADOR"));
                                  }),
                             QStringLiteral("TformRelResumoComprasFornecedorEstoque"));
    // The rows test for this report sits in ConferenciaNCMIBPTClick, not in the entry.
    QAction *conferencia =
        item(MenuRelatorios, "ConferenciaNCMIBPT", QStringLiteral("Conferência de NCM/NBS - IBPT"),
             [this] { ConferenciaNCMIBPTClick(); });
    // These four actions were kept in variables, so their form requirements are set together at
    // the end. Each class must be the one the matching click opens: changing a form means changing
    // it here and in its handler.
    shared::RequerFormulario(reajuste, QStringLiteral("TFormEstoque_Reajuste"));
    shared::RequerFormulario(replicar, QStringLiteral("TFCad_alteracao_em_massa"));
    shared::RequerFormulario(referencia, QStringLiteral("TFormEstoque_Codigo_Referencia"));
    shared::RequerFormulario(conferencia, QStringLiteral("TformRelConfereNCMIBPT"));
}

// Reads the whole list, opens the price form and refreshes the grid on success. The reading must
// come first, because the form would otherwise work on just the rows fetched so far.
void TMenusEstoqueBrowse::Reajustedepreos1Click()
{
    // the working set is every packet of the list in force, read under the wait popup
    m_janela.LeTodosRegistros();
    if (m_janela.abreFormularioProdutos(QStringLiteral("TFormEstoque_Reajuste")))
        m_janela.Filtra();
}

// Runs the same sequence as the price adjustment, but behind a supervisor's approval.
void TMenusEstoqueBrowse::AlteraoemmassaClick()
{
    // solicitaSupervisor may be unset, and calling it then would fail, so it is tested before the
    // call. An unset handler counts as a refusal: with nobody to ask, the mass change does not
    // open.
    if (!(m_janela.solicitaSupervisor && m_janela.solicitaSupervisor()))
        return;
    // The full read waits for the approval, so a refusal does not cost the loading of every
    // record.
    m_janela.LeTodosRegistros();
    if (m_janela.abreFormularioProdutos(QStringLiteral("TFCad_alteracao_em_massa")))
        m_janela.Filtra();
}

// Opens the NCM check over the current list. The form's result is ignored and the grid is not
// filtered again, unlike in the two commands above.
void TMenusEstoqueBrowse::ConferenciaNCMIBPTClick()
{
    if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    m_janela.abreFormularioProdutos(QStringLiteral("TformRelConfereNCMIBPT"));
}

} // namespace tavil::backoffice
