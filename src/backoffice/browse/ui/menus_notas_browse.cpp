#include "backoffice/browse/ui/menus_notas_browse.h"

#include <QAction>
#include <QMenu>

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
        acao("MenuItemImprimirNFV", QStringLiteral("&Imprimir Nota Fiscal"), "MenuItemImprimirNFVClick");
        acao("VisualizarDANFE1", QStringLiteral("Visualizar DANFE"), "VisualizarDANFE1Click");
        acao("Notadeentrada1", QStringLiteral("Nota Fiscal de entrada"), "Notadeentrada1Click");
        acao("NotaFiscaldeDevoluodeVenda1", QStringLiteral("Nota Fiscal de Devolução de Venda"),
             "NotaFiscaldeDevoluodeVenda1Click");
        acao("NotaFiscaldeDevoluodeCompra1", QStringLiteral("Nota Fiscal de Devolução de Compra"),
             "NotaFiscaldeDevoluodeCompra1Click");
    }
    // "Do dia", "Últimas", "Todas": the searches and temporary conditions cleared, the list read with the
    // fixed filter and, for an employee who keeps an initial filter, its number stored
    struct Fixo
    {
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
        QAction *a = item(menuExibir(), venda ? f.venda : f.compra, QString::fromUtf8(f.texto),
                          [this, p = f.posicao] { filtroFixo(p); });
        if (f.posicao == 1)
            a->setStatusTip(QStringLiteral("Mostra somente as últimas notas emitidas"));
    }
}

} // namespace tavil::backoffice
