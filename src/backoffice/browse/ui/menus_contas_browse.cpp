/*
 * Builds the finance entries of the receivables and payables windows from one routine, where the
 * flag receber picks the texts, object names, form classes and filter tables. Entries take one of
 * three paths: a handler named by a string and bound through itemAcao, a registered form created
 * and run modally at the click, or a direct call on the window. What depends on the current row is
 * read at the click or when the menu opens, not while the menus are built.
 */
#include "backoffice/browse/ui/menus_contas_browse.h"

#include <memory>
#include <span>

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "backoffice/browse/ui/browse_form.h"
#include <QTabWidget>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// A menu entry as plain literals: object name, UTF-8 caption and the name of the handler that
// itemAcao binds.
struct Item
{
    const char *nome, *texto, *acao;
};

// A status filter entry. posicao is written out instead of taken from the row's index because the
// numbers need not start at 0 or be consecutive: the receivables' rows use 7, 9 and 10. rotulo is
// the label shown for the list, apart from the menu caption texto.
struct FiltroStatus
{
    const char *nome, *texto, *rotulo;
    int posicao;
    const char *dica = "";
};

} // namespace

// Leaves at once for modules other than CTASRECEBER and CTASPAGAR, so past that test a false
// receber means payables.
void TMenusContasBrowse::Monta()
{
    const bool receber = modulo() == QLatin1String("CTASRECEBER");
    if (!receber && modulo() != QLatin1String("CTASPAGAR"))
        return;
    const auto acao = [this](QMenu *menu, const Item &i) {
        return itemAcao(menu, i.nome, QString::fromUtf8(i.texto), i.acao);
    };
    // a registered form opened modally with its properties (and, when asked, only over a current row)
    const auto formulario = [this](QMenu *menu, const char *nome, const QString &texto, const char *classe,
                                   bool linhaAtual, QVariantMap propriedades) {
        // classe is kept as a bare pointer, so callers must pass a string literal; the properties
        // are copied because the click comes long after this call.
        QAction *a = item(menu, nome, texto, [this, classe, linhaAtual, propriedades] {
            if (linhaAtual && !temLinhaAtual())
                return;
            // The unique_ptr owns the form although the window is its parent. It is destroyed when
            // the click ends, which also takes it off the parent, instead of piling up until the
            // window closes.
            std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), &m_janela));
            if (!form)
                return;
            // linhaAtual does two jobs: it demands a row and it passes that row's ID_CTAREC. An
            // entry that needs a row but another key cannot use this helper as it stands.
            if (linhaAtual)
                form->setProperty("id_ctarec", valorAtual(QStringLiteral("ID_CTAREC")).toInt());
            // Properties are set before exec(), which returns only when the dialog closes. For
            // "Carnê" the form has both id_ctarec and VerificaConfig = false by the time it is
            // shown.
            for (auto i = propriedades.cbegin(); i != propriedades.cend(); ++i)
                form->setProperty(i.key().toLatin1().constData(), i.value());
            if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                dialogo->exec();
        });
        // This must be the same class the click creates, or the entry's availability would follow
        // a different form.
        shared::RequerFormulario(a, QLatin1String(classe));
        return a;
    };
    static const Item receberItens[] = {
        {"MenuItemReceberContas", "Receber Contas", "ImageButtonReceberContasClick"},
        {"EstornoRecebimento1", "Estorno de Recebimento", "EstornoRecebimentoClick"},
        {"ReciboFast", "Recibo", "ReciboFastClick"},
    };
    static const Item pagarItens[] = {
        {"MenuItemPagarContas", "Pagar Contas", "ImageButtonPagarContasClick"},
        {"EstornoPagamento1", "Estorno de Pagamento", "EstornoPagamentoClick"},
        {"ReciboPagar", "Recibo", "ReciboPagarClick"},
    };
    // The conditional works on the arrays themselves because both have three rows and so the same
    // type. Giving one of them another row breaks the build unless spans are used, as for the
    // filters below.
    for (const Item &i : receber ? receberItens : pagarItens)
        acao(m_janela.MenuArquivo, i);
    // The bearers' form does not depend on an account, so it opens without a current row and
    // without properties.
    formulario(m_janela.MenuArquivo, receber ? "Portador1" : "Portador2", QStringLiteral("Portador"),
               "TformCadPortador", false, {});
    if (receber) {
        formulario(m_janela.MenuArquivo, "CarneFastReport1", QStringLiteral("Carnê"), "TFormCarneFast", true,
                   {{QStringLiteral("VerificaConfig"), false}});
        formulario(m_janela.MenuArquivo, "DuplicataFastReport1", QStringLiteral("Duplicata"),
                   "TFormDuplicataFast", true, {});
        formulario(m_janela.MenuArquivo, "NotaPromissoriaFast", QStringLiteral("Nota Promissória"),
                   "TFormNotaPromissoria", true, {});
        // the collection e-mail of the current receivable, and its SMS reminder first under "Enviar SMS
        // para:"
        acao(m_janela.MenuArquivo,
             {"MenuItemEmailparaReceber", "Enviar e-mail para:", "MenuItemEmailparaReceberClick"});
        // The sub-menu is looked up by object name, and the SMS entry is left out when the window
        // has none.
        if (QMenu *sms = m_janela.findChild<QMenu *>(QStringLiteral("EnviarSMSpara1"))) {
            // The first action is taken before the new one is added, otherwise an empty menu would
            // give back the new entry itself. value(0) yields null on an empty list, and then no
            // move is needed.
            QAction *primeiro = sms->actions().value(0);
            QAction *cliente = acao(
                sms, {"MenuItemSMSparaUmClienteReceber", "Cliente", "MenuItemSMSparaUmClienteReceberClick"});
            if (primeiro)
                sms->insertAction(primeiro, cliente);
        }
        acao(m_janela.MenuArquivo,
             {"VerificarRecebimentoAutomatico1", "Verificar contas com recebimento automático",
              "VerificarRecebimentoAutomaticoClick"});
        // the boletos of the marked receivables: not sent in a remittance, or sent again
        acao(m_janela.MenuArquivo, {"Noenviarboleto1", "Não enviar boleto", "Noenviarboleto1Click"});
        acao(m_janela.MenuArquivo, {"Reenviarboleto1", "Reenviar boleto", "Reenviarboleto1Click"});
    }
    // The history of the current account's customer or supplier: its name in the caption when "Relatórios"
    // opens, enabled only over a row.
    {
        // The form class, the property and the key field go in pairs: customer form, iIDCliente
        // and ID_CLIENTE for receivables; supplier form, iIDFornecedor and ID_FORNEC for payables.
        // Change them together.
        const char *classe = receber ? "TformRelClienteFichaFast" : "TformRelFornecedorFichaFast";
        const QString base =
            receber ? QStringLiteral("Histórico do Cliente") : QStringLiteral("Histórico do Fornecedor");
        QAction *historico = item(
            m_janela.MenuRelatorios,
            receber ? "mniRelHistoricoClienteCtaRecFast" : "mniRelHistoricoFornecedorCtaPagFast", base,
            [this, classe, receber] {
                // The row is tested again here because the enabled state is set only when
                // "Relatórios" opens, and the current row can change after that.
                if (!temLinhaAtual()) {
                    shared::MostraMensagem(QStringLiteral("Não há dados a exibir."),
                                           platform::MessageKind::Information);
                    return;
                }
                std::unique_ptr<QWidget> form(shared::CriaFormulario(QLatin1String(classe), &m_janela));
                if (!form)
                    return;
                form->setProperty("bHistorico", true);
                form->setProperty(
                    receber ? "iIDCliente" : "iIDFornecedor",
                    valorAtual(receber ? QStringLiteral("ID_CLIENTE") : QStringLiteral("ID_FORNEC")).toInt());
                if (auto *dialogo = qobject_cast<QDialog *>(form.get()))
                    dialogo->exec();
            });
        shared::RequerFormulario(historico, QLatin1String(classe));
        // The action is the context object, so the connection ends with it and the handler cannot
        // touch a deleted entry.
        QObject::connect(m_janela.MenuRelatorios, &QMenu::aboutToShow, historico, [this, historico, base] {
            const bool linha = temLinhaAtual();
            const QString nome = linha ? valorAtual(QStringLiteral("NOME")).toString().trimmed() : QString();
            // The caption is rebuilt from base each time, so names do not accumulate. Qt takes a
            // single & in a menu text as a shortcut mark, hence the doubling: the name "A & B"
            // gives "Histórico do Cliente - A && B", shown with one &.
            historico->setText(linha ? base + QStringLiteral(" - ") +
                                           QString(nome).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                     : base);
            // Having a row is not enough: the availability is asked as well, so that setEnabled
            // does not switch on an entry that is otherwise unavailable.
            historico->setEnabled(linha && shared::ControleDisponivel(historico));
        });
    }
    // "Totalizar valores": the details shown on the totals of the marked accounts
    item(m_janela.MenuExibir, receber ? "totalizarvalores1" : "totalizarvalores2",
         QStringLiteral("Totalizar valores"), [this] {
             // These two tabs are hidden, not removed, so the pages keep their indexes and the
             // totals tab can be found by indexOf afterwards.
             for (QWidget *aba : {m_janela.detalhes->TabSheet3, m_janela.detalhes->TabSheet4})
                 m_janela.detalhes->PageControlBrowseSecundario->setTabVisible(
                     m_janela.detalhes->PageControlBrowseSecundario->indexOf(aba), false);
             // The click handler is called only while the panel is hidden, so a details panel
             // already open is left as it is.
             if (m_janela.PanelGrids->isHidden())
                 m_janela.MostrarDetalhesClick();
             const int totais = m_janela.detalhes->PageControlBrowseSecundario->indexOf(
                 m_janela.detalhes->TabSheetTotalizaValores);
             m_janela.detalhes->PageControlBrowseSecundario->setTabVisible(totais, true);
             // The totals are worked out before their tab is brought to the front.
             m_janela.menuContexto->TotalizaMarcadas();
             m_janela.detalhes->PageControlBrowseSecundario->setCurrentIndex(totais);
         });
    // The status filters: the list read with the label and, for an employee who keeps an initial filter, its
    // number stored. The payables' clear the searches first; the receivables' three below do not.
    static const FiltroStatus receberFiltros[] = {
        {"MenuItemCanceladasCtasReceber", "Canceladas", "Contas CANCELADAS", 7, "Contas Canceladas"},
        {"EmitidasHoje1", "Emitidas Hoje", "Contas Emitidas HOJE", 9},
        {"Agrupadas1", "Agrupadas", "Contas AGRUPADAS", 10},
    };
    // The numbers belong to the payables' own series: 7 is "Agendadas" here but "Canceladas" among
    // the receivables, so rows cannot be moved between the two tables unchanged.
    static const FiltroStatus pagarFiltros[] = {
        {"MenuItemVencendoHojeCtasPagar", "Vencendo Hoje", "Contas Vencendo HOJE", 0, "Contas vencendo hoje"},
        {"MenuItemTodasCtasPagar", "Todas", "TODAS as Contas", 1, "Todas as Contas"},
        {"MenuItemPagarCtasPagar", "Pagar", "Todas as Contas a pagar", 2},
        {"MenuItemJaPagasCtasPagar", "Já Pagas", "Contas PAGAS", 3, "Contas pagas"},
        {"MenuItemAtrasadasCtasPagar", "Atrasadas", "Contas a pagar ATRASADAS", 4, "Contas atrasadas"},
        {"MenuItemAVencerCtasPagar", "A Vencer", "Contas À VENCER", 5, "Contas à vencer"},
        {"MenuItemCanceladasCtasPagar", "Canceladas", "Contas CANCELADAS", 6, "Contas Canceladas"},
        {"MenuItemAgendadasCtasPagar", "Agendadas", "Contas AGENDADAS", 7, "Contas Agendadas"},
        {"Baixadas1", "Baixadas", "Contas BAIXADAS", 8},
    };
    // The tables have different lengths and therefore different array types; the spans give the
    // conditional one common type. They stay valid because the tables are static.
    for (const FiltroStatus &f : receber ? std::span<const FiltroStatus>(receberFiltros)
                                         : std::span<const FiltroStatus>(pagarFiltros)) {
        // The label is composed once, when the entry is built. "Atrasadas" of the payables, for
        // example, calls FiltroRapido with "TEMPORÁRIO-Contas a pagar ATRASADAS" and 4.
        QAction *a =
            item(m_janela.MenuExibir, f.nome, QString::fromUtf8(f.texto),
                 [this, receber, rotulo = QStringLiteral("TEMPORÁRIO-") + QString::fromUtf8(f.rotulo),
                  p = f.posicao] {
                     if (!receber)
                         m_janela.Filtro.LimpaPesquisaFiltros();
                     m_janela.FiltroRapido(rotulo, p);
                 });
        if (*f.dica)
            a->setStatusTip(QString::fromUtf8(f.dica));
    }
}

} // namespace tavil::backoffice
