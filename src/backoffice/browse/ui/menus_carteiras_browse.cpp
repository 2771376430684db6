/*
 * Hangs an empty sub-menu on "Arquivo" and leaves its filling to that menu's aboutToShow, so the
 * wallets follow the database and the current row at that moment. Receivables and bank accounts
 * differ in the list they read and in the handler they call, and both pass through preenche. A
 * click goes from the item to the caller's function and on to the handler held in the window's
 * Contexto().
 */
#include "backoffice/browse/ui/menus_carteiras_browse.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/ui/browse_form.h"

#include "backoffice/browse/browse_wallets.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Empties `menu` and adds the items; a Tag 0 is a separator. Without the main window's handler, or while the
// form it opens is not installed, the items are disabled with the usual tooltip.
void preenche(QMenu *menu, const QList<TItemCarteira> &itens, const QString &classe, bool instalado,
              const std::function<void(const QString &, int)> &escolhe)
{
    // clear() also deletes the actions the menu owns, and their connections with them, so
    // reopening neither doubles items nor keeps old handlers.
    menu->clear();
    for (const TItemCarteira &i : itens) {
        if (i.tag == 0) {
            menu->addSeparator()->setProperty("Tag", 0);
            continue;
        }
        QAction *a = menu->addAction(i.texto);
        a->setProperty("Tag", i.tag);
        // Skipping the connection matters: without a handler, escolhe would end in a call to an
        // empty std::function, which throws.
        if (!instalado) {
            a->setEnabled(false);
            a->setToolTip(shared::kTextoNaoDisponivel);
            continue;
        }
        // Text and tag are copied because the list is gone by the time of the click.
        QObject::connect(a, &QAction::triggered, menu,
                         [escolhe, texto = i.texto, tag = int(i.tag)] { escolhe(texto, tag); });
        shared::RequerFormulario(a, classe);
    }
}

} // namespace

void TMenusCarteirasBrowse::Monta()
{
    if (modulo() == QLatin1String("CTASRECEBER")) {
        QMenu *boletos = m_janela.MenuArquivo->addMenu(QStringLiteral("Boleto de Cobrança"));
        boletos->setObjectName(QStringLiteral("BoletoDeCobranca"));
        QObject::connect(m_janela.MenuArquivo, &QMenu::aboutToShow, &m_janela, [this, boletos] {
            QList<TItemCarteira> itens;
            try {
                for (const TCarteiraPapel &c : CarteirasBoletoPapel(*m_janela.Contexto().conexao))
                    itens << TItemCarteira{c.legenda, c.idCtaCart};
            } catch (const std::exception &) {
                // a failing read leaves the sub-menu empty
            }
            preenche(boletos, itens, QStringLiteral("TFormBoletoDeCobranca"),
                     bool(m_janela.Contexto().escolheOBoleto), [this](const QString &legenda, int carteira) {
                         m_janela.Contexto().escolheOBoleto(legenda, carteira, &m_janela.cdsModulo);
                     });
        });
        return;
    }
    if (modulo() != QLatin1String("BANCOS"))
        return;
    QMenu *configuracao = m_janela.MenuArquivo->addMenu(QStringLiteral("Configuração de Boleto de Cobrança"));
    configuracao->setObjectName(QStringLiteral("MenuItemConfBoletoCob"));
    QObject::connect(m_janela.MenuArquivo, &QMenu::aboutToShow, &m_janela, [this, configuracao] {
        const bool linha = temLinhaAtual();
        // Without a current row both ids are 0 and the wallets are still asked for, with 0 and 0.
        const int conta = linha ? valorAtual(QStringLiteral("ID_CONTA")).toInt() : 0;
        const int banco = linha ? valorAtual(QStringLiteral("ID_BANCO")).toInt() : 0;
        // conta is captured by value, so the click uses the account the menu was filled for.
        preenche(configuracao, CarteirasDaConta(*m_janela.Contexto().conexao, conta, banco),
                 QStringLiteral("TFormConfBoletoDeCobranca"), bool(m_janela.Contexto().escolheConfBoleto),
                 [this, conta](const QString &legenda, int carteira) {
                     m_janela.Contexto().escolheConfBoleto(legenda, carteira, conta);
                 });
    });
}

} // namespace tavil::backoffice
