// The buttons of the card reconciliation window: their states, the marks for write-off, the write-off
// through the receiving form, the change, the cancellation and the inclusion of a receivable.
#include <QComboBox>
#include <QDateEdit>
#include <QListView>
#include <QPushButton>

#include "backoffice/finance/cards/card_recon_actions.h"
#include "backoffice/finance/cards/card_recon_include.h"
#include "backoffice/finance/cards/card_recon_links.h"
#include "backoffice/finance/cards/card_recon_writeoff.h"
#include "backoffice/finance/cards/ui/card_reconciliation_form.h"
#include "backoffice/finance/cards/ui/card_reconciliation_panels.h"
#include "backoffice/finance/receivables/cancelamento_conta_receber.h"
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "platform/db/transaction.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Clearing the marks, setting them and the receiving form must all use this same number, since it
// ties the marked accounts to the form that processes them.
inline constexpr int kModuloContasReceber = 52;

void info(const QString &texto) { shared::MostraMensagem(texto, platform::MessageKind::Information); }
// Any answer other than Yes counts as a refusal.
bool pergunta(const QString &texto)
{
    return shared::CaixaMensagem(texto, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion)
           == platform::AnswerYes;
}

// The dataset's controls stay disabled while a walk or a write runs (DisableControls / EnableControls).
struct ControlesDesativados
{
    // Only painting is held back; input is not blocked. The destructor turns it on again however
    // the scope is left, exceptions included, and asks for a repaint to show what changed
    // meanwhile. The list is not owned and must outlive the guard.
    QListView *grade;
    explicit ControlesDesativados(QListView *g) : grade(g) { grade->setUpdatesEnabled(false); }
    ~ControlesDesativados()
    {
        grade->setUpdatesEnabled(true);
        grade->viewport()->update();
    }
};

} // namespace

// Judges the current row by the rules of the open tab and sets that tab's buttons; with no row, a
// default BotoesConciliacao decides. It also runs after each button's action, to give the buttons
// their state again.
void TFormConciliacaoCartao::CDSVendasAfterScroll()
{
    const LinhaConciliacaoCartao *r = registroAtual();
    const QDate dia = m_motor->dtDiaCarregado;
    if (m_aba == AbaConciliacao::Vendas) {
        const BotoesConciliacao b = r ? BotoesVenda(*r, dia) : BotoesConciliacao{};
        BitBtnCriarConta->setEnabled(b.incluir);
        BitBtnAlterar->setEnabled(b.alterar);
        BitBtnCancelar->setEnabled(b.cancelar);
        BitBtnReativar->setEnabled(b.ativar);
    } else {
        const BotoesConciliacao b = r ? BotoesRecebimento(*r, dia) : BotoesConciliacao{};
        BitBtnCriar_Receb->setEnabled(b.incluir);
        BitBtnReativar_Receb->setEnabled(b.ativar);
        BitBtnCanc_Receb->setEnabled(b.cancelar);
    }
}

// The button is off while the action runs, so a second click during one of its dialogs does
// nothing. Its old state is not restored: CDSVendasAfterScroll decides anew, from the row that is
// current after the action.
void TFormConciliacaoCartao::executaBotao(QPushButton *botao, const std::function<void()> &acao)
{
    if (!botao->isEnabled())
        return;
    botao->setEnabled(false);
    acao();
    gradeVisivel()->setFocus();
    CDSVendasAfterScroll();
}

// Finds a row again after a reload. A positive account id is compared with ID_CTAREC alone;
// otherwise INDICE is used, so (0, 7) looks for the row with INDICE 7. Without a match the first
// row becomes current, and an empty list is left alone.
void TFormConciliacaoCartao::restauraLinha(int idContaReceber, int indice)
{
    ModeloConciliacaoCartao *m = modeloVisivel();
    int alvo = -1;
    for (int i = 0; i < m->rowCount() && alvo < 0; ++i)
        if ((idContaReceber > 0 && m->linha(i).ID_CTAREC == idContaReceber)
            || (idContaReceber <= 0 && m->linha(i).INDICE == indice))
            alvo = i;
    if (alvo < 0 && m->rowCount() > 0)
        alvo = 0;
    if (alvo >= 0)
        gradeVisivel()->setCurrentIndex(m->index(alvo));
}

void TFormConciliacaoCartao::RecarregaDia()
{
    const LinhaConciliacaoCartao *r = registroAtual();
    // Both keys are copied out before the reload, because the row pointer cannot be relied on
    // after it.
    const int id = r ? r->ID_CTAREC : 0, indice = r ? r->INDICE : 0;
    CarregaDia(true);
    // The file is matched against the day just loaded, so this has to follow CarregaDia and come
    // before the row is looked up.
    ConciliaArquivo(false);
    restauraLinha(id, indice);
}

// Removing a mark needs no check, while setting one depends on PodeBaixar. The index refers to the
// rows of the receipts model, and an index outside them is ignored.
void TFormConciliacaoCartao::AlternaMarca(int linhaVisivel)
{
    if (m_aba != AbaConciliacao::Recebimentos || linhaVisivel < 0 || linhaVisivel >= m_modeloRecebimentos->rowCount())
        return;
    LinhaConciliacaoCartao &r = m_modeloRecebimentos->linha(linhaVisivel);
    if (r.MARCADO_BX == QLatin1String("S")) {
        r.MARCADO_BX = QStringLiteral("N");
    } else {
        // The date is renewed before estado() is taken, so the rule is judged by the current day
        // and not by one left from an earlier action.
        m_motor->hoje = relogio().date();
        const ResultadoPodeBaixar pode = PodeBaixar(r, m_motor->estado());
        r.MARCADO_BX = pode.pode ? QStringLiteral("S") : QStringLiteral("N");
        // The row is refreshed before the message opens, so the list already shows the outcome
        // while the dialog waits.
        m_modeloRecebimentos->atualizaLinha(linhaVisivel);
        if (!pode.pode)
            info(pode.motivo);
        return;
    }
    m_modeloRecebimentos->atualizaLinha(linhaVisivel);
}

// Offers the rows of the receipts model to MarcaTodas as pointers, so the marks are changed in
// place; the model must not be reloaded during the call.
void TFormConciliacaoCartao::Marcartodas1Click()
{
    if (m_aba != AbaConciliacao::Recebimentos)
        return;
    QList<LinhaConciliacaoCartao *> linhas;
    for (int i = 0; i < m_modeloRecebimentos->rowCount(); ++i)
        linhas << &m_modeloRecebimentos->linha(i);
    m_motor->hoje = relogio().date();
    QString mensagem;
    {
        // The block ends the guard before the message is shown, so the list paints normally behind
        // the dialog.
        ControlesDesativados travados(DBCtrlGrid2);
        mensagem = MarcaTodas(linhas, m_motor->estado());
    }
    if (!mensagem.isEmpty())
        info(mensagem);
}

// Goes through the engine's rows and not the visible model, so a row that is not being shown does
// not keep its mark.
void TFormConciliacaoCartao::Desmarcartodas1Click()
{
    ControlesDesativados travados(DBCtrlGrid2);
    for (LinhaConciliacaoCartao &r : m_motor->linhas())
        r.MARCADO_BX = QStringLiteral("N");
}

// Writes off the marked receipts: PreparaBaixa gathers the accounts and totals, the accounts are
// marked in the database, the discount is settled and the receiving form then runs. The marks of
// this employee and module are cleared at the start, so that leftovers don't join in, and again at
// the end. A refusal skips the form but still passes through the final clearing.
void TFormConciliacaoCartao::BitBtnBaixarClick()
{
    if (!BitBtnBaixar->isEnabled() || m_modeloRecebimentos->rowCount() == 0)
        return;
    platform::db::Connection &c = m_motor->conexao();
    if (!ContasIntegracaoRecebimento(c))
        return;
    BitBtnBaixar->setEnabled(false);
    const LinhaConciliacaoCartao *atual = registroAtual();
    const int idAtual = atual ? atual->ID_CTAREC : 0, indiceAtual = atual ? atual->INDICE : 0;
    const qint16 funcionario = m_motor->idFuncionario;
    bool recarregar = false;
    {
        shared::LimpaMarcados(c, funcionario, kModuloContasReceber);
        m_motor->hoje = relogio().date();
        const EstadoConciliacaoDia e = m_motor->estado();
        QList<const LinhaConciliacaoCartao *> linhas;
        for (int i = 0; i < m_modeloRecebimentos->rowCount(); ++i)
            linhas << &m_modeloRecebimentos->linha(i);
        PreparacaoBaixa p;
        {
            ControlesDesativados travados(DBCtrlGrid2);
            p = PreparaBaixa(linhas, e);
            // The first account that cannot be marked fills the refusal, and the condition then
            // skips the rest. The single blank means that the user was already told: it is not
            // empty, so the write-off stops, but trimmed it is, so no second message appears.
            for (int id : p.contas)
                if (p.recusa.isEmpty() && !shared::AtualizaMarcado(c, id, funcionario, kModuloContasReceber, false, false))
                    p.recusa = QStringLiteral(" "); // the routine showed its message
        }
        if (!p.recusa.trimmed().isEmpty())
            info(p.recusa);
        bool segue = p.recusa.isEmpty();
        // A discount whose withdrawal is already recorded for the day is set to zero, so it is
        // neither asked about nor written twice. From here on, a positive discount with `segue`
        // true means that the user agreed to it.
        if (segue && p.desconto > platform::Currency()) {
            if (m_motor->SaqueDescontoLancado(dtpDiaDownload->date()))
                p.desconto = platform::Currency();
            else
                segue = pergunta(PerguntaDescontoBaixa(p.desconto));
        }
        if (segue) {
            TFormReceberContas recebimento(&c, this);
            recebimento.iModulo = kModuloContasReceber;
            recebimento.idFuncionario = funcionario;
            recebimento.bConcil_AdmCartao = true;
            recebimento.cTotal_Recebido = p.total;
            recebimento.dt_Baixa = dtpDiaDownload->date();
            recebimento.bReceberComJuros = false;
            // A missing bank account brings only a notice; the receiving form still opens, without
            // an account description.
            if (p.codigoBanco > 0) {
                recebimento.sConta_Bancaria = DescricaoContaBancaria(c, p.codigoBanco, p.agencia, p.conta);
                if (recebimento.sConta_Bancaria.isEmpty())
                    info(AvisoContaNaoEncontrada(p));
            } else {
                info(AvisoSemContaBancaria());
            }
            recebimento.BitBtnProcessar->setEnabled(true);
            recebimento.BitBtnAdiar->setEnabled(true);
            // The discount's withdrawal is written in the write-off's own transaction: both are kept or
            // neither.
            if (p.desconto > platform::Currency())
                recebimento.gravaJunto = [desconto = p.desconto, dia = dtpDiaDownload->date()](
                                             platform::db::Transaction &t, const contas::TDadosProcessar &d) {
                    // An empty answer means success and any text is the error to report. The
                    // discount and the day are captured by value; the account comes from the
                    // payment form chosen in the dialog, and the ids of the new write-offs go
                    // along with the withdrawal.
                    const int idConta = d.codigoFormaPagamento.toInt();
                    QList<int> baixas;
                    for (const contas::TContaRecebida &r : d.recebidas)
                        baixas << r.idBaixa;
                    QString erro;
                    if (LancaSaqueDesconto(t, idConta, shared::IdContaPlanoBanco(idConta), dia, desconto,
                                           &erro, baixas))
                        return QString();
                    return QStringLiteral("Não foi possível lançar o saque dos descontos.\r\n") + erro;
                };
            // When executaRecebimento is set it replaces the dialog, and must likewise return true
            // only when the write-off was accepted.
            const bool ok = executaRecebimento ? executaRecebimento(recebimento)
                                               : recebimento.exec() == QDialog::Accepted;
            if (p.desconto > platform::Currency() && !ok)
                info(QString::fromUtf8(kMensagemBaixaNaoRealizada));
            recarregar = ok;
        }
    }
    // The reload waits until the receiving form has been destroyed at the end of its block, and is
    // skipped when nothing was written off.
    if (recarregar) {
        CarregaDia(true);
        ConciliaArquivo(false);
    }
    shared::LimpaMarcados(c, funcionario, kModuloContasReceber);
    CDSVendasAfterScroll();
    restauraLinha(idAtual, indiceAtual);
    DBCtrlGrid2->setFocus();
    // CDSVendasAfterScroll does not handle this button, so it has to be enabled again here.
    BitBtnBaixar->setEnabled(true);
}

// Goes on only for a linked sale whose status is divergent; the account is written after the user
// has seen the list of changes and confirmed it.
void TFormConciliacaoCartao::BitBtnAlterarClick()
{
    executaBotao(BitBtnAlterar, [this] {
        const LinhaConciliacaoCartao *atual = registroAtual();
        if (m_aba != AbaConciliacao::Vendas || !atual || !atual->vinculada() || atual->STATUS_CONCILIACAO != kDivergente)
            return;
        // A copy, because the dialogs below process events before the write and the pointer might
        // no longer lead to the same row.
        const LinhaConciliacaoCartao r = *atual;
        const QString lista = ListaAlteracoes(r);
        // With nothing to alter there is nothing to write; a difference in the situation alone
        // gets its own message.
        if (lista.isEmpty()) {
            const QString situacao = MensagemSoSituacao(r);
            if (!situacao.isEmpty())
                info(situacao);
            return;
        }
        if (!pergunta(QStringLiteral("Serão alterados os seguintes dados conforme retornado pela Stone:\r\n") + lista
                      + QStringLiteral("\r\n\r\nConfirma as alterações?")))
            return;
        QString erro;
        if (!GravaAlteracaoConta(m_motor->conexao(), r, m_motor->build, m_motor->idFuncionario, &erro)) {
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") + erro,
                                   platform::MessageKind::Warning);
            return;
        }
        RecarregaDia();
    });
}

// Serves the cancel buttons of both tabs. A refusal is explained to the user, whereas a row for
// which cancellation is not indicated ends quietly.
void TFormConciliacaoCartao::CancelaContaReceber()
{
    const LinhaConciliacaoCartao *atual = registroAtual();
    if (!atual)
        return;
    const QString recusa = RecusaCancelamento(*atual);
    if (!recusa.isEmpty()) {
        info(recusa);
        return;
    }
    if (!CancelamentoIndicado(*atual))
        return;
    // The values are matched by position, so their order must follow the members of
    // ContaParaCancelar.
    const ContaParaCancelar conta{atual->ID_CTAREC, atual->INV_REFERENCIA, atual->DT_BAIXA, atual->DOCUMENTO};
    // The day is read again only when the cancellation succeeded; otherwise the rows stay as they
    // are.
    if (Excluir_ContaReceber(m_motor->conexao(), conta, m_motor->idFuncionario, m_motor->build))
        RecarregaDia();
}

void TFormConciliacaoCartao::BitBtnCancelarClick() { executaBotao(BitBtnCancelar, [this] { CancelaContaReceber(); }); }
void TFormConciliacaoCartao::BitBtnCanc_RecebClick() { executaBotao(BitBtnCanc_Receb, [this] { CancelaContaReceber(); }); }
// Reactivating does not undo the cancellation: it takes the path of an inclusion, where an account
// cancelled before is created anew.
void TFormConciliacaoCartao::BitBtnReativarClick() { executaBotao(BitBtnReativar, [this] { IncluiContaReceber(); }); }
void TFormConciliacaoCartao::BitBtnReativar_RecebClick()
{
    executaBotao(BitBtnReativar_Receb, [this] { IncluiContaReceber(); });
}

// Writes nothing on this tab: it only shows the notice about a sale of another day.
void TFormConciliacaoCartao::BitBtnCriar_RecebClick()
{
    executaBotao(BitBtnCriar_Receb, [this] {
        if (const LinhaConciliacaoCartao *r = registroAtual())
            info(AvisaVendaOutroDia(*r, dtpDiaDownload->date(), true));
    });
}

// A sale of another day is only announced, unless the administrator cancelled it. With day 10
// downloaded, a sale of day 9 brings the notice, but the same sale marked as cancelled goes on to
// the inclusion.
void TFormConciliacaoCartao::BitBtnCriarContaClick()
{
    executaBotao(BitBtnCriarConta, [this] {
        const LinhaConciliacaoCartao *r = registroAtual();
        if (!r || r->STATUS_CONCILIACAO != kNaoCadastrada)
            return;
        if (r->ADM_DT_EMISSAO != dtpDiaDownload->date() && !r->ADM_CANCELADA)
            info(AvisaVendaOutroDia(*r, dtpDiaDownload->date(), false));
        else
            IncluiContaReceber();
    });
}

// Creates the receivable of the current row. The refusal rules, the user's confirmation, the card
// brand and the registered ids are checked in turn, and nothing is written until all have passed.
void TFormConciliacaoCartao::IncluiContaReceber()
{
    const LinhaConciliacaoCartao *atual = registroAtual();
    if (!atual)
        return;
    const LinhaConciliacaoCartao r = *atual;
    const QString recusa = RecusaInclusao(r);
    if (!recusa.isEmpty()) {
        info(recusa);
        return;
    }
    platform::db::Connection &c = m_motor->conexao();
    DadosInclusaoConta dados;
    // The open tab decides which status is judged: the sale's on the sales tab, the write-off's on
    // the receipts tab.
    switch (TipoInclusaoConta(r, m_aba == AbaConciliacao::Vendas ? CampoStatus::Venda : CampoStatus::Baixa)) {
    case TipoInclusao::Nenhuma: return;
    case TipoInclusao::Recriacao:
        if (!pergunta(QStringLiteral("Esse contas a receber já foi cancelado.\r\nO Tavil irá criar um novo contas a "
                                     "receber, confirma?")))
            return;
        // A re-creation starts from the data of the cancelled account, found by the id the row
        // still carries.
        dados = LeDadosRecriacao(c, r.ID_CTAREC);
        break;
    case TipoInclusao::Criacao:
        if (!pergunta(QStringLiteral("Deseja incluir no Tavil um contas a receber com os dados retornados pela Stone?")))
            return;
        // A new account has no earlier one to copy from, so only the origin account is filled,
        // from a parameter; text that is not a number gives 0.
        dados.idContaPlanoOrigem = shared::LeParametro(c, QStringLiteral("CTA_VENDA_MERC")).toInt();
        break;
    }
    const auto recusaCadastro = [this](const QString &texto) {
        info(texto);
        DBCtrlGrid1->setFocus();
    };
    if (r.BANDEIRA.trimmed().isEmpty()) {
        recusaCadastro(QStringLiteral("Bandeira não definida no arquivo da Stone."));
        return;
    }
    int idBandeira = 0, idAdm = 0;
    {
        // Both ids are read in one read-only transaction, whose block ends before a message can
        // hold it open and before the write starts on the same connection.
        platform::db::Transaction leitura(c, platform::db::TransactionOptions::readOnlyCommitted());
        idBandeira = IdBandeiraConciliacao(leitura, r.BANDEIRA);
        idAdm = IdAdministradoraConciliacao(leitura, comboAdministradora->currentText());
    }
    const QString aviso = AvisoCadastroCartao(idBandeira, r.BANDEIRA, idAdm, comboAdministradora->currentText());
    if (!aviso.isEmpty()) {
        recusaCadastro(aviso);
        return;
    }
    QString erro;
    int novo = 0;
    {
        ControlesDesativados travados(gradeVisivel());
        novo = GravaInclusaoConta(c, r, dados, idAdm, idBandeira, &erro);
    }
    // Zero means that no account was created; without an error text the method ends with no
    // message of its own.
    if (novo == 0) {
        if (!erro.isEmpty())
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") + erro,
                                   platform::MessageKind::Warning);
        return;
    }
    // The steps of RecarregaDia are repeated here because the row to find is that of the new
    // account, whose id the current row did not have before the reload.
    CarregaDia(true);
    ConciliaArquivo(false);
    restauraLinha(novo, r.INDICE);
}

} // namespace tavil::backoffice
