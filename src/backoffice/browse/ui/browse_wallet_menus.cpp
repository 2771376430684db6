#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_wallets.h"
#include "shared/routines/ui/form_registry.h"

// The wallet sub-menus of the "Arquivo" menus, rebuilt each time the menu opens: "Boleto de Cobrança" of the
// receivables (the wallets a boleto can be issued on) and "Configuração de Boleto de Cobrança" of the bank
// accounts (the account's wallets, a separator and the bank's wallets still to create). Each item carries its
// wallet in the property "Tag" and hands it to the main window.
namespace tavil::backoffice {

namespace {

// Empties `menu` and adds the items; a Tag 0 is a separator. Without the main window's handler, or while the
// form it opens is not installed, the items are disabled with the usual tooltip.
void preenche(QMenu *menu, const QList<TItemCarteira> &itens, const QString &classe, bool instalado,
              const std::function<void(const QString &, int)> &escolhe)
{
    menu->clear();
    for (const TItemCarteira &i : itens) {
        if (i.tag == 0) {
            menu->addSeparator()->setProperty("Tag", 0);
            continue;
        }
        QAction *a = menu->addAction(i.texto);
        a->setProperty("Tag", i.tag);
        if (!instalado) {
            a->setEnabled(false);
            a->setToolTip(shared::kTextoNaoDisponivel);
            continue;
        }
        QObject::connect(a, &QAction::triggered, menu,
                         [escolhe, texto = i.texto, tag = int(i.tag)] { escolhe(texto, tag); });
        shared::RequerFormulario(a, classe);
    }
}

} // namespace

void TFormBrowse::montaMenusCarteiras()
{
    if (sModulo == QLatin1String("CTASRECEBER")) {
        QMenu *boletos = MenuArquivo->addMenu(QStringLiteral("Boleto de Cobrança"));
        boletos->setObjectName(QStringLiteral("BoletoDeCobranca"));
        connect(MenuArquivo, &QMenu::aboutToShow, this, [this, boletos] {
            QList<TItemCarteira> itens;
            try {
                for (const TCarteiraPapel &c : CarteirasBoletoPapel(*m_ctx.conexao))
                    itens << TItemCarteira{c.legenda, c.idCtaCart};
            } catch (const std::exception &) {
                // a failing read leaves the sub-menu empty
            }
            preenche(boletos, itens, QStringLiteral("TFormBoletoDeCobranca"), bool(m_ctx.escolheOBoleto),
                     [this](const QString &legenda, int carteira) {
                         m_ctx.escolheOBoleto(legenda, carteira, &cdsModulo);
                     });
        });
        return;
    }
    if (sModulo != QLatin1String("BANCOS"))
        return;
    QMenu *configuracao = MenuArquivo->addMenu(QStringLiteral("Configuração de Boleto de Cobrança"));
    configuracao->setObjectName(QStringLiteral("MenuItemConfBoletoCob"));
    connect(MenuArquivo, &QMenu::aboutToShow, this, [this, configuracao] {
        const bool linha = cdsModulo.active() && !cdsModulo.isEmpty();
        const int conta = linha ? valorAtual(QStringLiteral("ID_CONTA")).toInt() : 0;
        const int banco = linha ? valorAtual(QStringLiteral("ID_BANCO")).toInt() : 0;
        preenche(configuracao, CarteirasDaConta(*m_ctx.conexao, conta, banco),
                 QStringLiteral("TFormConfBoletoDeCobranca"), bool(m_ctx.escolheConfBoleto),
                 [this, conta](const QString &legenda, int carteira) {
                     m_ctx.escolheConfBoleto(legenda, carteira, conta);
                 });
    });
}

} // namespace tavil::backoffice
