/*
 * Lets the user type a new receivable or change a stored one, on top of the account form it
 * inherits from. FormShow reads the parameters and, for a change, the stored record; CarregaConta
 * then spreads that record over the controls. As focus leaves the panels, the exit handlers check
 * the document number, settle the customer and adjust the due date. m_registro holds the ids that
 * have no control of their own, and Registro lays the control values over it to give the record
 * that the buttons, the instalment check and the save work from. BitBtnOKClick packs the rest of
 * the dialog's state into a context and hands both to GravaContaReceberDialogo.
 */
#include "backoffice/finance/receivables/ui/form_cad_ctas_receber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "backoffice/finance/receivables/cadastros_conta.h"
#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "platform/db/query.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/credit_figures.h"
#include "shared/routines/finance/credit_relay.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/server_dates/server_dates.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using namespace contas;

// The base constructor runs first and supplies PanelPrincipal, formulario() and the common
// controls, so this body can insert rows among them and connect to them. No data is read here;
// that waits for FormShow.
TFormCadCtasReceber::TFormCadCtasReceber(platform::db::Connection *conexao, QWidget *parent)
    : TFormCadConta(TLadoConta::Receber, conexao, parent)
{
    setObjectName(QStringLiteral("TFormCadCtasReceber"));
    setWindowTitle(QStringLiteral("Cadastro de Contas a Receber"));
    btnNovoCadastro = new QPushButton(QStringLiteral("Novo cadastro"), PanelPrincipal);
    btnNovoCadastro->setObjectName(QStringLiteral("btnNovoCadastro"));
    btnAlterarCadastro = new QPushButton(QStringLiteral("Alterar cadastro"), PanelPrincipal);
    btnAlterarCadastro->setObjectName(QStringLiteral("btnAlterarCadastro"));
    // Without focus these buttons are skipped by Tab, and a click on them does not take focus from
    // the field being edited, so it sets off no exit handling there.
    for (QPushButton *b : {btnNovoCadastro, btnAlterarCadastro}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *cadastro = new QHBoxLayout;
    cadastro->addStretch();
    cadastro->addWidget(btnNovoCadastro);
    cadastro->addWidget(btnAlterarCadastro);
    formulario()->insertRow(1, QString(), cadastro);
    dblTipoCliente = new QComboBox(PanelPrincipal);
    dblTipoCliente->setObjectName(QStringLiteral("dblTipoCliente"));
    dblStatus = new QComboBox(PanelPrincipal);
    dblStatus->setObjectName(QStringLiteral("dblStatus"));
    DT_STATUS = new QLineEdit(PanelPrincipal);
    DT_STATUS->setObjectName(QStringLiteral("DT_STATUS"));
    // With this mask the slashes stay in text() even when nothing was typed, so an empty date is
    // not an empty string. DT_STATUSExit looks for a digit for that reason.
    DT_STATUS->setInputMask(QStringLiteral("99/99/9999; "));
    DT_STATUS->setMaximumWidth(100);
    NSU_CARTAO = new QLineEdit(PanelPrincipal);
    NSU_CARTAO->setObjectName(QStringLiteral("NSU_CARTAO"));
    NSU_CARTAO->setMaxLength(20);
    // The caption belongs to the base form's layout and is looked up through its field.
    // VerificaBoletoTransmitido uses the pointer without a null check, so dblPortador has to keep
    // a QLabel in its form row.
    LabelPortador = qobject_cast<QLabel *>(formulario()->labelForField(dblPortador));
    auto *status = new QHBoxLayout;
    status->addWidget(dblStatus, 1);
    status->addWidget(new QLabel(QStringLiteral("Data Status:"), PanelPrincipal));
    status->addWidget(DT_STATUS);
    // The three new rows go in before the last two existing ones. With 12 rows the index is 10:
    // the new rows become 10, 11 and 12, and the old rows 10 and 11 move to 13 and 14. It must be
    // computed after the button row above was inserted, as that changes the count.
    const int depoisConta = formulario()->rowCount() - 2;
    formulario()->insertRow(depoisConta, QStringLiteral("Tipo Cliente:"), dblTipoCliente);
    formulario()->insertRow(depoisConta + 1, QStringLiteral("Status"), status);
    formulario()->insertRow(depoisConta + 2, QStringLiteral("CV C. Crédito:"), NSU_CARTAO);
    for (QWidget *w : {static_cast<QWidget *>(DT_STATUS), static_cast<QWidget *>(dblStatus),
                       static_cast<QWidget *>(dblPortador), static_cast<QWidget *>(dblTipoCliente)})
        w->installEventFilter(this);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadCtasReceber::BitBtnOKClick);
    connect(BitBtnParcelasAdicionais, &QPushButton::clicked, this,
            &TFormCadCtasReceber::BitBtnParcelasAdicionaisClick);
    connect(btnAlterarCadastro, &QPushButton::clicked, this, &TFormCadCtasReceber::btnAlterarCadastroClick);
    connect(btnNovoCadastro, &QPushButton::clicked, this, &TFormCadCtasReceber::btnNovoCadastroClick);
    // DefineValor changes the text and so fires this handler again; the nested call does nothing
    // once the value is no longer above kValorMaximoConta.
    connect(edtValor, &QLineEdit::textChanged, this, [this] {
        if (Valor() > kValorMaximoConta)
            DefineValor(LimitaValorConta(Valor()));
    });
    connect(NSU_CARTAO, &QLineEdit::textEdited, this, [this] {
        if (Valor() > kValorMaximoConta)
            DefineValor(LimitaValorConta(Valor()));
    });
    // The id is kept in m_registro as well as in the search box because Registro falls back on it
    // when the box has no chosen id.
    connect(caixaContraparte, &TCaixaPesquisaConta::escolhido, this, [this](int id, bool) {
        m_registro.idCliente = id;
        btnAlterarCadastro->setEnabled(true);
    });
    // A new choice replaces both the account of the record and iID_CTAPLA_ORIGEM, while
    // iContaAnterior keeps the account set at load time. The save receives all three.
    connect(caixaPlanoConta, &TCaixaPesquisaConta::escolhido, this, [this](int id, bool) {
        m_registro.idContaPlano = id;
        iID_CTAPLA_ORIGEM = id;
    });
    // The answer is read from the dialog's fields after exec, whatever its result code, so f has
    // to live until the struct is built. The explicit this-> is needed because the constructor's
    // parameter hides the conexao() accessor.
    dialogoLimite = [this](Currency valor, const QString &cpfCnpj, int idCliente) {
        TFormLimiteCredito f(this->conexao(), this);
        f.Tag = 1;
        f.cValorNota = valor;
        f.sCNPJ_CPF = cpfCnpj;
        f.iID_Cliente = idCliente;
        f.relay = shared::ConfiguracaoRelayInstalacao();
        f.exec();
        return TRespostaLimite{f.bAlterarBaseLocal, f.cLimiteAlterar, f.cTotalUso};
    };
    limiteExterno = [this](const QString &cpfCnpj) {
        return shared::ConsultaLimiteCreditoMultiEmpresa(this->conexao(), cpfCnpj,
                                                         shared::ConfiguracaoRelayInstalacao());
    };
}

// Has to run before CarregaConta, which positions the combos on stored ids, and after m_carregada
// is set, since its account and status ids go into the queries.
void TFormCadCtasReceber::CarregaListas()
{
    CarregaListasComuns(m_carregada ? m_carregada->idConta : 0);
    dblStatus->clear();
    // The blank first entry carries id 0, which stands for no choice. The Delete key in
    // eventFilter relies on it being at index 0.
    dblStatus->addItem(QString(), 0);
    const contas::TCadastrosConta cadastros(conexao());
    for (const contas::TOpcaoConta &s : cadastros.StatusContaReceber(m_carregada ? m_carregada->idStatus : 0))
        dblStatus->addItem(s.descricao, s.id);
    dblTipoCliente->clear();
    dblTipoCliente->addItem(QString(), 0);
    for (const contas::TOpcaoConta &t : cadastros.TiposCliente())
        dblTipoCliente->addItem(t.descricao, t.id);
}

// The order matters: the parameters and m_carregada come first because the two load steps read
// them, and the permissions come last because CarregaConta enables panels and buttons and would
// undo them.
void TFormCadCtasReceber::FormShow()
{
    iID_CTAPLA_ORIGEM = 0;
    CarregaTipoPesquisaModulo();
    BitBtnOK->setEnabled(false);
    BitBtnParcelasAdicionais->setEnabled(false);
    PanelReplicar->hide();
    m_vctoDiaUtil = shared::LeParametro(conexao(), QStringLiteral("VCTO_DIA_UTIL")).trimmed().toUpper();
    m_ctaVendaMerc = shared::financeiro::ContaDoParametro(conexao(), QStringLiteral("CTA_VENDA_MERC"));
    // "F" ticks the same-day box, and the day count can be edited only while that box is unticked.
    // The values "A" and "P" of the same parameter are used in PanelDocumentoExit.
    CheckBoxMesmoDia->setChecked(m_vctoDiaUtil == QLatin1String("F"));
    SpinEditDias->setEnabled(!CheckBoxMesmoDia->isChecked());
    // If Tag is 1 but the record is not found, Tag falls back to 0 and the dialog carries on as a
    // new entry. The other methods tell the two modes apart by m_carregada, not by Tag.
    m_carregada = Tag == 1 ? contas::CarregaConta(conexao(), idConta) : std::nullopt;
    if (!m_carregada)
        Tag = 0;
    CarregaListas();
    CarregaConta();
    AplicaPermissaoConsulta({PanelDocumento, PanelPrincipal, BitBtnOK, BitBtnParcelasAdicionais});
}

// Fills the dialog for one of two modes: defaults for a new account, with an early return, or the
// stored record with its locks.
void TFormCadCtasReceber::CarregaConta()
{
    if (!m_carregada) {
        bLancamentoSemVinculo = true;
        m_registro = TContaReceber();
        m_registro.idContaPlano = m_ctaVendaMerc;
        m_registro.tipo = QStringLiteral("D");
        caixaContraparte->Esquece();
        caixaContraparte->edit->clear();
        DefineData(DT_EMISSAO, DataServidor());
        // The dates start from the server's date, not the workstation clock. An entry made on
        // 10/03 gets 09/04 as its due date, which the document and customer steps may still move.
        DefineData(DT_VENCTO, DataServidor().addDays(30));
        caixaPlanoConta->Escolhe(m_ctaVendaMerc, shared::DescricaoContaPlano(m_ctaVendaMerc));
        iContaAnterior = m_ctaVendaMerc;
        // The main panel stays locked until PanelDocumentoExit accepts a document number, so the
        // other fields cannot be filled for a refused one.
        PanelPrincipal->setEnabled(false);
        EditDocumento->setEnabled(true);
        EditDocumento->setFocus();
        idcliente = 0;
        return;
    }
    const TContaReceber &c = *m_carregada;
    m_registro = c;
    // These messages only inform; loading goes on after them. For an account of 100, a received
    // 100 or more gives the first message, 40 gives the second and 0 gives none.
    const Currency recebido = contas::TCadastrosConta(conexao()).ValorRecebido(c.idContaReceber);
    if (recebido > Currency() && recebido >= c.valor)
        shared::MostraMensagem(QStringLiteral("A conta: ") + c.documento +
                                   QStringLiteral("\nJá foi recebida."),
                               MessageKind::Information);
    else if (recebido > Currency())
        shared::MostraMensagem(QStringLiteral("A conta: ") + c.documento +
                                   QStringLiteral("\nfoi parcialmente recebida."),
                               MessageKind::Information);
    // Both ids take the stored account, even when it is 0; the replacement by m_ctaVendaMerc
    // further down touches m_registro alone.
    iID_CTAPLA_ORIGEM = c.idContaPlano;
    iContaAnterior = c.idContaPlano;
    // When ContaReceberManual returns false, the value, the plan account and the issue date are
    // locked, and the customer can be changed only if the record has none. The same flag keeps the
    // instalment button off in AtualizaBotoes and goes into the save context.
    bLancamentoSemVinculo = ContaReceberManual(c);
    if (!bLancamentoSemVinculo) {
        if (m_registro.idContaPlano == 0)
            m_registro.idContaPlano = m_ctaVendaMerc;
        caixaContraparte->edit->setEnabled(c.idCliente == 0);
        for (QWidget *w : {static_cast<QWidget *>(edtValor), static_cast<QWidget *>(caixaPlanoConta->edit),
                           static_cast<QWidget *>(DT_EMISSAO)})
            w->setEnabled(false);
    }
    VerificaBoletoTransmitido();
    caixaContraparte->Escolhe(c.idCliente, shared::NomeCliente(c.idCliente));
    caixaPlanoConta->Escolhe(m_registro.idContaPlano, shared::DescricaoContaPlano(m_registro.idContaPlano));
    EditDocumento->setText(c.documento);
    EditDocumento->setEnabled(false);
    PanelPrincipal->setEnabled(true);
    DefineData(DT_EMISSAO, c.emissao);
    DefineData(DT_VENCTO, c.vencimento);
    DefineValor(c.valor);
    PosicionaCombo(dblPortador, c.idPortador);
    PosicionaCombo(dblConta, c.idConta);
    PosicionaCombo(dblTipoCliente, c.idTipoCliente);
    PosicionaCombo(dblStatus, c.idStatus);
    DefineData(DT_STATUS, c.dataStatus);
    NSU_CARTAO->setText(c.nsuCartao);
    HISTORICO->setText(c.historico);
    DBMemo1->setPlainText(c.observacao);
    // A limit of 0 skips this lock. With a limit of 1000 and 300 still available, an account of
    // 300 or 500 has its value locked, while one of 200 stays editable.
    const Currency limite = shared::LimiteCadastradoCliente(c.idCliente);
    if (limite > Currency() && c.valor >= shared::LimiteDisponivelCliente(c.idCliente))
        edtValor->setEnabled(false);
    // Has to come after the fields are filled, because it judges the record as the controls hold
    // it.
    AtualizaBotoes();
    HISTORICO->setFocus();
    // Keeps the customer as loaded, so the save can tell it from the one now in the record. It is
    // 0 for a new account.
    idcliente = c.idCliente;
}

// Clears the earlier lock, colour and tooltip first, so that a repeated call shows only the
// present state. The carrier is locked only if the boleto was transmitted and the record has a
// carrier; without one the combo stays open.
void TFormCadCtasReceber::VerificaBoletoTransmitido()
{
    LabelPortador->setStyleSheet(QString());
    LabelPortador->setToolTip(QString());
    dblPortador->setEnabled(true);
    if (!m_carregada)
        return;
    if (!contas::TCadastrosConta(conexao()).BoletoTransmitido(m_carregada->idContaReceber) ||
        m_carregada->idPortador <= 0)
        return;
    dblPortador->setEnabled(false);
    LabelPortador->setStyleSheet(QStringLiteral("color: red"));
    LabelPortador->setToolTip(QStringLiteral("Boleto já transmitido para o banco!"));
}

// Starts from a copy of m_registro so that what has no control here, such as the record id, the
// type and the plan account, survives. It changes nothing in the dialog, so it can be called at
// any moment, even with half-filled fields.
TContaReceber TFormCadCtasReceber::Registro() const
{
    TContaReceber c = m_registro;
    c.documento = EditDocumento->text();
    c.historico = HISTORICO->text();
    c.emissao = Data(DT_EMISSAO);
    c.vencimento = Data(DT_VENCTO);
    c.valor = Valor();
    c.idPortador = IdCombo(dblPortador);
    c.idConta = IdCombo(dblConta);
    c.idTipoCliente = IdCombo(dblTipoCliente);
    c.idStatus = IdCombo(dblStatus);
    c.dataStatus = Data(DT_STATUS);
    c.nsuCartao = NSU_CARTAO->text().trimmed();
    c.observacao = DBMemo1->toPlainText();
    // The id chosen in the search box wins; without one the customer already held in m_registro is
    // kept instead of being overwritten with 0.
    c.idCliente =
        caixaContraparte->idEscolhido() > 0 ? caixaContraparte->idEscolhido() : m_registro.idCliente;
    return c;
}

// Saving needs a customer id, a valid due date and a value above zero. Instalments also need
// bLancamentoSemVinculo, while the change-customer button depends only on there being text in the
// customer box.
void TFormCadCtasReceber::AtualizaBotoes()
{
    const bool pode = Registro().idCliente > 0 && Data(DT_VENCTO).isValid() && Valor() > Currency();
    BitBtnOK->setEnabled(pode);
    BitBtnParcelasAdicionais->setEnabled(pode && bLancamentoSemVinculo);
    btnAlterarCadastro->setEnabled(!caixaContraparte->edit->text().trimmed().isEmpty());
}

// Acts only for a new account whose number can still be typed. Each refusal returns the focus to
// the number before the main panel is unlocked, so reaching the end is what opens the rest of the
// dialog.
void TFormCadCtasReceber::PanelDocumentoExit()
{
    if (!EditDocumento->isEnabled() || m_carregada)
        return;
    QString texto = EditDocumento->text().trimmed();
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário cadastrar o documento para a conta a receber."),
                               MessageKind::Information);
        EditDocumento->setFocus();
        return;
    }
    // Quotes are dropped before the duplicate check, and the field is rewritten, so the field, the
    // check and m_registro use the same text: 12'A"3 becomes 12A3.
    texto.remove(u'\'').remove(u'"');
    EditDocumento->setText(texto);
    if (shared::ExisteDocumentoContaReceber(texto)) {
        shared::MostraMensagem(QStringLiteral("Já existe uma conta a receber cadastrada com este número."),
                               MessageKind::Information);
        EditDocumento->setFocus();
        return;
    }
    // Only "A" and "P" move the due date, by asking AjustaDiaUtil for "ANTERIOR" or "PROXIMO";
    // with another value it stays as it is. The date is wrapped in a TDateTime for the call and
    // unwrapped again.
    if (m_vctoDiaUtil == QLatin1String("A") || m_vctoDiaUtil == QLatin1String("P"))
        DefineData(DT_VENCTO,
                   shared::AjustaDiaUtil(m_vctoDiaUtil == QLatin1String("A") ? QStringLiteral("ANTERIOR")
                                                                             : QStringLiteral("PROXIMO"),
                                         platform::TDateTime::fromDate(Data(DT_VENCTO)))
                       .date());
    m_registro.documento = texto;
    caixaContraparte->Esquece();
    caixaContraparte->edit->clear();
    PanelPrincipal->setEnabled(true);
    HISTORICO->setFocus();
}

// Turns typed text into a customer id. An empty box gives a message and refreshes the buttons, but
// the focus is not forced back.
void TFormCadCtasReceber::PanelContraparteExit()
{
    caixaContraparte->FechaGrade();
    const QString texto = caixaContraparte->edit->text().trimmed();
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário preencher o campo Cliente"),
                               MessageKind::Information);
        AtualizaBotoes();
        return;
    }
    // A search is needed only if nothing was chosen and the text differs, ignoring case, from the
    // name on the current row. The second FechaGrade closes the result grid, as the user is
    // already leaving the panel.
    const std::optional<TCaixaPesquisaConta::TLinha> &atual = caixaContraparte->linhaEscolhida();
    if (caixaContraparte->idEscolhido() == 0 &&
        (!atual || texto.compare(atual->nome, Qt::CaseInsensitive) != 0)) {
        caixaContraparte->Pesquisa();
        caixaContraparte->FechaGrade();
    }
    // Must precede AplicaMelhorVencimento, which takes the customer from m_registro and not from
    // the box.
    if (caixaContraparte->idEscolhido() > 0)
        m_registro.idCliente = caixaContraparte->idEscolhido();
    AplicaMelhorVencimento();
    AtualizaBotoes();
}

// Replaces the due date with the customer's preferred day in the month after issue. A day of 0 or
// less, no customer or an invalid issue date leaves the due date alone.
void TFormCadCtasReceber::AplicaMelhorVencimento()
{
    if (caixaContraparte->edit->text().trimmed().isEmpty() || m_registro.idCliente <= 0)
        return;
    const int dia = contas::TCadastrosConta(conexao()).MelhorVencimento(m_registro.idCliente);
    const QDate emissao = Data(DT_EMISSAO);
    if (dia <= 0 || !emissao.isValid())
        return;
    // The day is capped at the month's length: issued on 31/01/2023 with day 30, the next month is
    // February with 28 days, so the result is 28/02/2023. Issued on 10/03 with day 5, it is 05/04.
    const QDate mes = emissao.addMonths(1);
    DefineData(DT_VENCTO, QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth())));
}

// The base handler goes first because it may settle the choice; only then is the id copied into
// m_registro, from which Registro takes it.
void TFormCadCtasReceber::PanelPlanoContaExit()
{
    TFormCadConta::PanelPlanoContaExit();
    if (caixaPlanoConta->idEscolhido() > 0)
        m_registro.idContaPlano = caixaPlanoConta->idEscolhido();
}

// A field without digits counts as empty and is accepted. A rejected date is cleared and the focus
// sent back, where the FocusIn branch of eventFilter can put in the server's date if a status is
// chosen.
void TFormCadCtasReceber::DT_STATUSExit()
{
    const QString texto = DT_STATUS->text();
    if (!texto.contains(QRegularExpression(QStringLiteral("\\d")))) {
        DT_STATUS->clear();
        return;
    }
    if (!shared::ValidaDataDigitada(conexao(), texto, -1, -1, true)) {
        DT_STATUS->clear();
        DT_STATUS->setFocus();
    }
}

bool TFormCadCtasReceber::eventFilter(QObject *objeto, QEvent *evento)
{
    // While bFechando is set the date is neither filled in nor checked, so closing the dialog does
    // not bring up validation or pull the focus back.
    if (objeto == DT_STATUS && !bFechando) {
        // Entering an empty date field proposes the server's date, but only once a status is
        // chosen. The text is selected so that typing replaces it.
        if (evento->type() == QEvent::FocusIn && !Data(DT_STATUS).isValid() && IdCombo(dblStatus) > 0) {
            DefineData(DT_STATUS, DataServidor());
            DT_STATUS->selectAll();
        } else if (evento->type() == QEvent::FocusOut) {
            DT_STATUSExit();
        }
    }
    if (evento->type() == QEvent::FocusOut && (objeto == dblStatus || objeto == dblPortador))
        AtualizaBotoes();
    // Delete returns a combo to its blank first entry, and the key is consumed. dblConta is left
    // out, so for it the key goes on to the base filter.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        if (auto *combo = qobject_cast<QComboBox *>(objeto); combo && combo != dblConta) {
            combo->setCurrentIndex(0);
            return true;
        }
    }
    return TFormCadConta::eventFilter(objeto, evento);
}

// An empty limit means no cap from credit, so the counter goes up to 9999. With a limit of 3 the
// counter stops at 3, and with 0 or less the panel stays hidden and the focus goes to OK.
void TFormCadCtasReceber::BitBtnParcelasAdicionaisClick()
{
    const TContaReceber c = Registro();
    const std::optional<int> limite = LimiteParcelasCredito(
        shared::LimiteCadastradoCliente(c.idCliente), shared::LimiteDisponivelCliente(c.idCliente), c.valor);
    if (limite && *limite <= 0) {
        shared::MostraMensagem(kLimiteNaoPermiteParcelas, MessageKind::Information);
        PanelReplicar->hide();
        BitBtnOK->setFocus();
        return;
    }
    SpinEditParcelas->setMaximum(limite ? *limite : 9999);
    PanelReplicar->show();
    SpinEditParcelas->setFocus();
}

void TFormCadCtasReceber::btnAlterarCadastroClick()
{
    if (shared::PermissoesFuncionarioModulo(idFuncionario, 1) != QLatin1String("11100000")) {
        shared::MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                               MessageKind::Information);
        return;
    }
    const int id = Registro().idCliente;
    TFormCadClientes f(conexao(), this);
    f.Tag = id;
    f.exec();
    // The id is the same as before the dialog; choosing it again reads the name anew, so a changed
    // name shows at once.
    caixaContraparte->Escolhe(id, shared::NomeCliente(id));
}

// Continues only if the customer form closed with 1 and left a valid id; otherwise the present
// customer stays. The old choice is forgotten before the new name is searched for, so that the box
// does not keep the previous id.
void TFormCadCtasReceber::btnNovoCadastroClick()
{
    TFormCadClientes f(conexao(), this);
    f.Tag = 0;
    if (f.exec() != 1 || f.CDSCLIENTE.id <= 0)
        return;
    caixaContraparte->Esquece();
    caixaContraparte->edit->setText(shared::NomeCliente(f.CDSCLIENTE.id));
    caixaContraparte->Pesquisa();
}

// Nothing is written here directly: the record and its context go to GravaContaReceberDialogo, and
// its result decides whether the dialog closes or where the focus goes.
void TFormCadCtasReceber::BitBtnOKClick()
{
    const TContaReceber c = Registro();
    TContextoReceber x;
    x.novo = !m_carregada;
    x.carregada = m_carregada;
    x.idClienteCarregado = idcliente;
    x.iContaAnterior = iContaAnterior;
    x.iID_CTAPLA_ORIGEM = iID_CTAPLA_ORIGEM;
    x.idContaPlanoLista = m_registro.idContaPlano;
    x.manual = bLancamentoSemVinculo;
    // Tells the save whether the value was open to change; CarregaConta locks it for accounts that
    // are not manual and for those that reach the available limit.
    x.valorHabilitado = edtValor->isEnabled();
    x.statusEscolhido = IdCombo(dblStatus) > 0;
    x.documentoDigitado = EditDocumento->text();
    x.idFuncionario = idFuncionario;
    x.build = shared::VersaoBuildAtual();
    x.vencimentoDiaUtil = m_vctoDiaUtil;
    x.multiEmpresaLimite = shared::LeParametro(conexao(), QStringLiteral("MULTI_EMPRESA_LIMITE")).trimmed() ==
                           QLatin1String("S");
    x.contaCtasReceber = shared::financeiro::ContaDoParametro(conexao(), QStringLiteral("CTA_CTAS_RECEBER"));
    x.nomeCliente = shared::NomeCliente(c.idCliente);
    x.cpfCnpjCliente = contas::TCadastrosConta(conexao()).CpfCnpjCliente(c.idCliente);
    x.limiteExterno = limiteExterno;
    // The customer's id and document are copied so the lambda holds them by value; the save then
    // has to pass only the amount.
    const int idCliente = c.idCliente;
    const QString cpfCnpj = x.cpfCnpjCliente;
    x.dialogoLimite = [this, cpfCnpj, idCliente](Currency valor) {
        return dialogoLimite(valor, cpfCnpj, idCliente);
    };
    x.parcelas = Parcelas();
    const TResultadoGravacao r = GravaContaReceberDialogo(conexao(), c, x);
    // The number in the result goes back into the field whether or not the save succeeded, so the
    // user sees the one the save worked with.
    EditDocumento->setText(r.documento);
    if (r.gravado) {
        // Set before accept() so that the caller finds the saved account's id once exec returns.
        idConta = r.idConta;
        accept();
        return;
    }
    switch (r.foco) {
    // When an existing account is changed the number field is disabled and cannot take focus, so
    // HISTORICO gets it instead.
    case TFocoConta::Documento:
        (EditDocumento->isEnabled() ? EditDocumento : static_cast<QWidget *>(HISTORICO))->setFocus();
        break;
    case TFocoConta::Status:
        dblStatus->setFocus();
        break;
    case TFocoConta::DataStatus:
        DT_STATUS->setFocus();
        break;
    default:
        break;
    }
}

} // namespace tavil::backoffice
