#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_opening.h"
#include "shared/routines/ui/form_registry.h"

// The menu entries of the sale and purchase invoice modules that their installed actions do (DANFE, the
// entry and return invoices, "Salvar XMLs" stays with the reports) and the fixed period filters, which are
// the window's own.
namespace tavil::backoffice {

void TFormBrowse::montaMenusNotas()
{
    const bool venda = sModulo == QLatin1String("NFVENDA");
    if (!venda && sModulo != QLatin1String("NFCOMPRA"))
        return;
    const auto acao = [this](QMenu *menu, const char *nome, const QString &texto, const char *manipulador) {
        QAction *a = itemMenu(menu, nome, texto,
                              [this, manipulador] { ExecutaManipuladorBrowse(QLatin1String(manipulador), *this); });
        shared::RequerFormulario(a, QLatin1String(manipulador));
        return a;
    };
    if (venda) {
        acao(MenuArquivo, "MenuItemImprimirNFV", QStringLiteral("&Imprimir Nota Fiscal"), "MenuItemImprimirNFVClick");
        acao(MenuArquivo, "VisualizarDANFE1", QStringLiteral("Visualizar DANFE"), "VisualizarDANFE1Click");
        acao(MenuArquivo, "Notadeentrada1", QStringLiteral("Nota Fiscal de entrada"), "Notadeentrada1Click");
        acao(MenuArquivo, "NotaFiscaldeDevoluodeVenda1", QStringLiteral("Nota Fiscal de Devolução de Venda"),
             "NotaFiscaldeDevoluodeVenda1Click");
        acao(MenuArquivo, "NotaFiscaldeDevoluodeCompra1", QStringLiteral("Nota Fiscal de Devolução de Compra"),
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
    MenuExibir->addSeparator();
    for (const Fixo &f : fixos) {
        QAction *a = itemMenu(MenuExibir, venda ? f.venda : f.compra, QString::fromUtf8(f.texto),
                              [this, p = f.posicao] {
                                  Filtro.LimpaPesquisaFiltros();
                                  FiltroRapido(NomeFiltroRapido(sModulo, p), p);
                              });
        if (f.posicao == 1)
            a->setStatusTip(QStringLiteral("Mostra somente as últimas notas emitidas"));
    }
}

} // namespace tavil::backoffice
