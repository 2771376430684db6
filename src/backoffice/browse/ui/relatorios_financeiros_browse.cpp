/*
 * Adds the receivables, payables, customer, cash and daily movement report items according to the
 * module name. Items that need fixed or computed properties, or none, go through the inherited
 * itemRelatorio with an optional property function. Those that also need the listed ids are built
 * with item, call abreFormularioProdutos with the id column's name and are tied to their form by
 * RequerFormulario. Values are read from the window at the click, and where a report depends on a
 * row, an empty or closed list ends in a message instead of a form.
 */
#include "backoffice/browse/ui/relatorios_financeiros_browse.h"

#include "backoffice/browse/ui/browse_form.h"

#include <functional>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QVariantMap>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

void TRelatoriosFinanceirosBrowse::Monta()
{
    const QString &sModulo = modulo();
    // Wraps the inherited itemRelatorio to give the property function an empty default, so an item
    // with nothing to pass can leave it out. The action is returned for callers that change it
    // later, as the day's cash report does.
    const auto relatorio = [this](const char *nome, const QString &texto, const char *classe,
                                  std::function<std::optional<QVariantMap>()> propriedades = {}) {
        return itemRelatorio(nome, texto, classe, std::move(propriedades));
    };
    // The cash account is read from the context at the click, not while the menu is built, so the
    // value in force at that moment is the one passed.
    const auto contaCaixa = [this]() -> std::optional<QVariantMap> {
        return QVariantMap{{QStringLiteral("iContaCaixa"), m_janela.Contexto().iContaIntegracaoCAIXA}};
    };
    // the one-page summaries of the period, over every account (the browse's filter is not applied)
    if (sModulo == QLatin1String("CTASRECEBER"))
        relatorio("ResumodeContasaReceber1", QString::fromUtf8("Resumo de Contas à Receber"),
                  "TformRelResumoContasReceberFast");
    // the automatic receipts (the period base opens on the server's month up to today, as asked)
    if (sModulo == QLatin1String("CTASRECEBER"))
        relatorio("RelRecebimentoAutomatico1",
                  QStringLiteral("Relatório de contas recebidas automaticamente"),
                  "TfrmRelRecebimentoAutomatico");
    if (sModulo == QLatin1String("CTASPAGAR"))
        relatorio("ResumodeContasaPagar1", QString::fromUtf8("Resumo de Contas à Pagar"),
                  "TformRelResumoContasPagarFast");
    if (sModulo == QLatin1String("MOVDIARIO"))
        relatorio("mniRelBalanceteSaldoFast", QStringLiteral("Balancete - Saldo das Contas"),
                  "TformRelBalanceteSaldoFast");
    if (sModulo == QLatin1String("CAIXA")) {
        // the current row's day of the cash account; the item tells that day when the menu opens
        QAction *dia =
            relatorio("mniRelCaixaDiaFast", QStringLiteral("Caixa do Dia "), "TformRelCaixaDiaFast",
                      [this]() -> std::optional<QVariantMap> {
                          // The date below needs a current row. Returning nullopt is not the same
                          // as returning an empty map, which would be a valid set of no
                          // properties.
                          if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                              shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                                     shared::MessageKind::Information);
                              return std::nullopt;
                          }
                          // toDate drops the time of day, so a movement stamped 14:30 is passed as
                          // its day alone.
                          return QVariantMap{
                              {QStringLiteral("dtDia"), valorAtual(QStringLiteral("DT_MOVTO")).toDate()},
                              {QStringLiteral("iContaCaixa"), m_janela.Contexto().iContaIntegracaoCAIXA}};
                      });
        // The row may have changed since the menu was last opened, so the caption is rebuilt at
        // each opening. With dia as the context object, the connection ends when the action is
        // destroyed; this object must live as long as the action.
        QObject::connect(menuRelatorios(), &QMenu::aboutToShow, dia, [this, dia] {
            // Without a row the caption stays at its fixed text with no day, and valorAtual is not
            // called.
            const bool linhas = m_janela.cdsModulo.active() && !m_janela.cdsModulo.isEmpty();
            dia->setText(
                QStringLiteral("Caixa do Dia ") +
                (linhas
                     ? valorAtual(QStringLiteral("DT_MOVTO")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                     : QString()));
            // The state is touched only when the form is installed; otherwise a list with rows
            // would enable an item that has to stay disabled.
            if (shared::FormularioInstalado(QStringLiteral("TformRelCaixaDiaFast")))
                dia->setEnabled(linhas);
        });
    }
    // the cash flow from the cash account's last running balance (signed: a credit balance is negative)
    if (sModulo == QLatin1String("CAIXA"))
        relatorio("mniRelFluxoCaixaFast", QStringLiteral("Fluxo de Caixa"), "TformRelFluxoCaixaFast",
                  [this]() -> std::optional<QVariantMap> {
                      if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                          shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                                 shared::MessageKind::Information);
                          return std::nullopt;
                      }
                      // fieldByName reads the current row, so the cursor must go to the last one
                      // first. It stays there afterwards, and the browse shows that row as
                      // current. If the last SALDO is -150,00, cSaldoCaixa is -150,00 whichever
                      // row was selected before.
                      m_janela.cdsModulo.last();
                      return QVariantMap{{QStringLiteral("cSaldoCaixa"),
                                          m_janela.cdsModulo.fieldByName(QStringLiteral("SALDO")).asFloat()}};
                  });
    // the store credit made by returned invoices and the renegotiations of the period
    if (sModulo == QLatin1String("CTASRECEBER")) {
        relatorio("mniRelResumoCredAdiantados", QStringLiteral("Devoluções de nota com crédito na Loja"),
                  "TformRelResumoCredAdiantados");
        relatorio("mniRelRenegociacao", QStringLiteral("Renegociação"), "TformRelResumoRenegociacao");
    }
    // the listed receivables by customer (the browse's ids, filter line and statement for its date warning)
    if (sModulo == QLatin1String("CTASRECEBER")) {
        // Built with item because relatorio has no way to name the id column. The statement is
        // read at the click, so it is the one behind the list as filtered at that moment.
        QAction *a = item(menuRelatorios(), "mniRelReceberAgrupadoCliente",
                          QStringLiteral("Contas a Receber - Agrupado por Cliente"), [this] {
                              abreFormularioProdutos(
                                  QStringLiteral("TfrmRelContasReceberAgrupadoCliente"),
                                  {{QStringLiteral("sSQLBrowse"), m_janela.Filtro.ComandoAtual.SQL}},
                                  QStringLiteral("ID_CTAREC"));
                          });
        // An action made by item has to be tied to its form here, with the same class name the
        // click opens; without this it would stay enabled when the form is not installed.
        shared::RequerFormulario(a, QStringLiteral("TfrmRelContasReceberAgrupadoCliente"));
    }
    // the listed open receivables for collection (a row is needed)
    if (sModulo == QLatin1String("CTASRECEBER")) {
        QAction *a = item(menuRelatorios(), "mniRelCobrancasFast", QString::fromUtf8("Cobranças"), [this] {
            if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                       shared::MessageKind::Information);
                return;
            }
            // The empty map means no extra properties; ID_CTAREC names the column that identifies
            // the listed receivables.
            abreFormularioProdutos(QStringLiteral("TformRelCobrancasFast"), {}, QStringLiteral("ID_CTAREC"));
        });
        shared::RequerFormulario(a, QStringLiteral("TformRelCobrancasFast"));
    }
    if (sModulo == QLatin1String("CTASRECEBER"))
        relatorio("mniRelInadimplenciaFast", QStringLiteral("Inadimplência"), "TformRelInadimplenciaFast");
    if (sModulo == QLatin1String("CTASRECEBER") || sModulo == QLatin1String("CTASPAGAR"))
        relatorio("mniRelContasBaixadas", QStringLiteral("Contas Baixadas"), "TFormRelContasBaixadas");
    // The item name and the form class are the same as in the receivables module. Here tipoConta
    // is set to 1, while the receivables item leaves it unset, so the form's own default applies
    // there.
    if (sModulo == QLatin1String("CTASPAGAR"))
        relatorio("mniRelRenegociacao", QStringLiteral("Renegociação"), "TformRelResumoRenegociacao",
                  []() -> std::optional<QVariantMap> {
                      return QVariantMap{{QStringLiteral("tipoConta"), 1}};
                  });
    if (sModulo == QLatin1String("CLIENTES")) {
        // the listed customers' store credit and cash-back (the browse's ids and filter line)
        const auto listados = [this](const char *nome, const QString &texto, const char *classe) {
            // Shared by the two customer reports that need the listed ids and no other property.
            // The class name is captured as a pointer, so callers must pass a string literal or
            // something that lives as long as the action.
            QAction *a = item(menuRelatorios(), nome, texto, [this, classe] {
                if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           shared::MessageKind::Information);
                    return;
                }
                abreFormularioProdutos(QLatin1String(classe), {}, QStringLiteral("ID_CLIENTE"));
            });
            shared::RequerFormulario(a, QLatin1String(classe));
        };
        // the contacts of the current customer, of every one or of the listed ones
        QAction *contatos = item(menuRelatorios(), "mniRelContatosFast", QStringLiteral("Contatos"), [this] {
            if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                       shared::MessageKind::Information);
                return;
            }
            // The current customer's id and name go along with the listed ids, so the form has
            // what it needs for either scope. Both come from the current row, which the test above
            // guarantees.
            abreFormularioProdutos(
                QStringLiteral("TformRelContatosClientesFast"),
                {{QStringLiteral("iIDCliente"), valorAtual(QStringLiteral("ID_CLIENTE")).toInt()},
                 {QStringLiteral("sNomeCliente"), valorAtual(QStringLiteral("NOME")).toString()}},
                QStringLiteral("ID_CLIENTE"));
        });
        shared::RequerFormulario(contatos, QStringLiteral("TformRelContatosClientesFast"));
        // the future-delivery balances of the current customer, or of the listed ones
        QAction *entregas =
            item(menuRelatorios(), "EntregasFuturas1", QStringLiteral("Entregas Futuras"), [this] {
                if (!m_janela.cdsModulo.active() || m_janela.cdsModulo.isEmpty()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           shared::MessageKind::Information);
                    return;
                }
                // Here the current customer is given by id alone, next to the ids of the listed
                // ones.
                abreFormularioProdutos(
                    QStringLiteral("TformRelEntregaFuturaCliente"),
                    {{QStringLiteral("FID_ClienteSelec"), valorAtual(QStringLiteral("ID_CLIENTE")).toInt()}},
                    QStringLiteral("ID_CLIENTE"));
            });
        shared::RequerFormulario(entregas, QStringLiteral("TformRelEntregaFuturaCliente"));
        listados("mniRelControleCredito", QStringLiteral("Controle de crédito"), "TfmRelCreditoCliente");
        listados("mniRelControleCashback", QStringLiteral("Controle de Cashback"), "TfrmRelCashbackCli");
    }
    // the closings of the point-of-sale registers
    if (sModulo == QLatin1String("CAIXA"))
        relatorio("FechamentodeCaixa1", QStringLiteral("Fechamento de Caixa"), "TfrmRelFechamentoCaixaFast");
    // the day's management report on the till account (F10 of the main window opens it too)
    if (sModulo == QLatin1String("MOVDIARIO") || sModulo == QLatin1String("CAIXA"))
        relatorio("mniRelGerencialHoje", QStringLiteral("Gerencial de Hoje..."), "TformRelGerencialHojeFast",
                  contaCaixa);
}

} // namespace tavil::backoffice
