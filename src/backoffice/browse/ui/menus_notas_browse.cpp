/*
 * Adds the invoice entries and the period filters to the browse window, then keeps the sale
 * entries in step with the current row. Monta() stores the sale actions in members that stay null
 * in the purchase module, and AoMudarLinha() uses m_imprimir as the sign that they exist. It must
 * therefore run after Monta() to have any effect.
 */
#include "backoffice/browse/ui/menus_notas_browse.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void TMenusNotasBrowse::Monta()
{
    const bool venda = modulo() == QLatin1String("NFVENDA");
    if (!venda && modulo() != QLatin1String("NFCOMPRA"))
        return;
    QMenu *arquivo = menuArquivo();
    const auto acao = [this, arquivo](const char *nome, const QString &texto, const char *manipulador) {
        return itemAcao(arquivo, nome, texto, manipulador);
    };
    if (venda) {
        m_imprimir =
            acao("MenuItemImprimirNFV", QStringLiteral("&Imprimir Nota Fiscal"), "MenuItemImprimirNFVClick");
        m_danfe = acao("VisualizarDANFE1", QStringLiteral("Visualizar DANFE"), "VisualizarDANFE1Click");
        m_entrada = acao("Notadeentrada1", QStringLiteral("Nota Fiscal de entrada"), "Notadeentrada1Click");
        m_devolucaoVenda =
            acao("NotaFiscaldeDevoluodeVenda1", QStringLiteral("Nota Fiscal de Devolução de Venda"),
                 "NotaFiscaldeDevoluodeVenda1Click");
        m_devolucaoCompra =
            acao("NotaFiscaldeDevoluodeCompra1", QStringLiteral("Nota Fiscal de Devolução de Compra"),
                 "NotaFiscaldeDevoluodeCompra1Click");
    }
    // "Do dia", "Últimas", "Todas": the searches and temporary conditions cleared, the list read with the
    // fixed filter and, for an employee who keeps an initial filter, its number stored
    struct Fixo
    {
        // The two modules share the texts and positions but not the item names, so each row holds
        // a name for either.
        const char *venda, *compra, *texto;
        int posicao;
    };
    static const Fixo fixos[] = {
        {"MenuItemDoDiaNFVenda", "Dodia1", "Do dia", 0},
        {"MenuItemUltimasNFVenda", "ltimas1", "Últimas", 1},
        {"MenuItemTodasNFVenda", "odas1", "Todas", 2},
    };
    menuExibir()->addSeparator();
    for (const Fixo &f : fixos) {
        // The position is copied into the lambda, so each entry keeps its own number after the
        // loop has moved on.
        QAction *a = item(menuExibir(), venda ? f.venda : f.compra, QString::fromUtf8(f.texto),
                          [this, p = f.posicao] { filtroFixo(p); });
        if (f.posicao == 1)
            a->setStatusTip(QStringLiteral("Mostra somente as últimas notas emitidas"));
    }
}

void TMenusNotasBrowse::AoMudarLinha()
{
    // A purchase window leaves here because m_imprimir is null. On an empty list the entries stay
    // as the last row set them.
    if (!m_imprimir || !temLinhaAtual())
        return;
    const QString modelo = valorAtual(QStringLiteral("NF_MODELO")).toString().trimmed();
    if (modelo.isEmpty())
        return; // a row not yet numbered keeps the entries as they are
    const bool nfe = modelo == QLatin1String("55");
    m_imprimir->setText(nfe ? QStringLiteral("Transmitir/Imprimir/Enviar NFe")
                            : QStringLiteral("Imprimir Nota Fiscal"));
    // The four actions were created together with m_imprimir, so the check above covers them as
    // well.
    for (QAction *a : {m_danfe, m_entrada, m_devolucaoVenda, m_devolucaoCompra})
        a->setVisible(nfe);
    if (!nfe) {
        // An NF-e row visited before may have disabled printing, so it must be enabled again here.
        shared::DefineHabilitado(m_imprimir, true);
        return;
    }
    const int funcionario = m_janela.Contexto().iFuncionarioLogado;
    // Only an exact match with full access counts; partial rights leave the entries disabled.
    const bool compras =
        shared::PermissoesFuncionarioModulo(funcionario, 6) == QLatin1String(shared::kAcessoCompleto);
    const bool vendas =
        shared::PermissoesFuncionarioModulo(funcionario, 5) == QLatin1String(shared::kAcessoCompleto);
    // The rights cross over: returning a sale and the entry invoice need the purchase rights,
    // while returning a purchase needs the sale rights.
    shared::DefineHabilitado(m_devolucaoVenda, compras);
    shared::DefineHabilitado(m_entrada, compras);
    shared::DefineHabilitado(m_devolucaoCompra, vendas);
    static const QStringList encerradas = {QStringLiteral("101"), QStringLiteral("102"),
                                           QStringLiteral("110"), QStringLiteral("301"),
                                           QStringLiteral("302")};
    // For model 55, a STATUS_NFE of "101" is in the list and disables the entry; an empty status
    // is not, so the entry stays enabled.
    shared::DefineHabilitado(
        m_imprimir, !encerradas.contains(valorAtual(QStringLiteral("STATUS_NFE")).toString().trimmed()));
}

} // namespace tavil::backoffice
