/*
 * Builds and drives the entry form for a payable, on top of a shared account form. On showing, the
 * mode in Tag decides whether it loads a stored payable, fills itself from a fixed bill or starts
 * a new one. The exit handlers then check document, supplier and ledger account and collect the
 * chosen ids in m_registro, while the remaining values stay in the widgets until Registro merges
 * both. AtualizaBotoes derives the buttons from that merged record. OK gathers the record and its
 * context, leaves validation and storage to the save routine, and then closes the form or moves
 * the focus to the field it names.
 */
#include "backoffice/finance/payables/ui/form_cad_ctas_pagar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "backoffice/finance/payables/conta_pagar.h"
#include "backoffice/finance/receivables/ui/caixa_pesquisa_conta.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/ui/centro_custos_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using namespace contas;

TFormCadCtasPagar::TFormCadCtasPagar(platform::db::Connection *conexao, QWidget *parent)
    : TFormCadConta(TLadoConta::Pagar, conexao, parent)
{
    setObjectName(QStringLiteral("TFormCadCtasPagar"));
    setWindowTitle(QStringLiteral("Cadastro de Contas a Pagar"));
    rbAPagar = new QRadioButton(QStringLiteral("A Pagar"), PanelPrincipal);
    rbAPagar->setObjectName(QStringLiteral("rbAPagar"));
    rbAgendada = new QRadioButton(QStringLiteral("Agendada"), PanelPrincipal);
    rbAgendada->setObjectName(QStringLiteral("rbAgendada"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(rbAPagar);
    grupo->addButton(rbAgendada);
    rbAPagar->setChecked(true);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(rbAPagar);
    tipo->addWidget(rbAgendada);
    tipo->addStretch();
    // Row 0 pushes the inherited rows down by one, so the row 2 used further on lands directly
    // below the first inherited row. Swapping the two inserts would change the layout.
    formulario()->insertRow(0, QStringLiteral("Tipo de Conta:"), tipo);
    btnNovoFornecedor = new QPushButton(QStringLiteral("Novo"), PanelPrincipal);
    btnNovoFornecedor->setObjectName(QStringLiteral("btnNovoFornecedor"));
    // A click does not take the focus, so the field being filled does not count as left when the
    // user goes to register a supplier.
    btnNovoFornecedor->setFocusPolicy(Qt::NoFocus);
    // Keeps Enter in a field from pressing this button, which a dialog would otherwise allow for
    // its push buttons.
    btnNovoFornecedor->setAutoDefault(false);
    auto *novo = new QHBoxLayout;
    novo->addStretch();
    novo->addWidget(btnNovoFornecedor);
    formulario()->insertRow(2, QString(), novo);
    BitBtnCentrodeCustos = new QPushButton(QStringLiteral("Centro de Custos"), this);
    BitBtnCentrodeCustos->setObjectName(QStringLiteral("BitBtnCentrodeCustos"));
    BitBtnCentrodeCustos->setAutoDefault(false);
    // Expects the last item of the form's layout to be the horizontal button row. If it is
    // something else the cast gives null and the button stays a child of the form without a place
    // in a layout.
    if (auto *linha = qobject_cast<QHBoxLayout *>(layout()->itemAt(layout()->count() - 1)->layout()))
        linha->insertWidget(1, BitBtnCentrodeCustos);
    spdbtnParcelasFechar = new QPushButton(QStringLiteral("X"), PanelReplicar);
    spdbtnParcelasFechar->setObjectName(QStringLiteral("spdbtnParcelasFechar"));
    spdbtnParcelasFechar->setAutoDefault(false);
    spdbtnParcelasFechar->setFixedWidth(24);
    PanelReplicar->layout()->addWidget(spdbtnParcelasFechar);
    // leaving the document puts the focus on the history: Tab goes on from there to the supplier and the rest
    setTabOrder(EditDocumento, HISTORICO);

    connect(rbAPagar, &QRadioButton::clicked, this, &TFormCadCtasPagar::TipoContaClick);
    connect(rbAgendada, &QRadioButton::clicked, this, &TFormCadCtasPagar::TipoContaClick);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadCtasPagar::BitBtnOKClick);
    connect(BitBtnCentrodeCustos, &QPushButton::clicked, this, &TFormCadCtasPagar::BitBtnCentrodeCustosClick);
    connect(BitBtnParcelasAdicionais, &QPushButton::clicked, this,
            &TFormCadCtasPagar::BitBtnParcelasAdicionaisClick);
    connect(btnNovoFornecedor, &QPushButton::clicked, this, &TFormCadCtasPagar::btnNovoFornecedorClick);
    connect(spdbtnParcelasFechar, &QPushButton::clicked, PanelReplicar, &QWidget::hide);
    // Copies the chosen id into the record at once, so a choice made in the box counts without
    // waiting for the exit handler.
    connect(caixaContraparte, &TCaixaPesquisaConta::escolhido, this,
            [this](int id, bool) { m_registro.idFornecedor = id; });
    connect(caixaPlanoConta, &TCaixaPesquisaConta::escolhido, this,
            [this](int id, bool) { m_registro.idContaPlano = id; });
    // Held in a replaceable function so the dialog can be exchanged. The allocation is passed by
    // reference, and the dialog works on the caller's copy. An account without cost centres gets a
    // message instead of an empty dialog.
    mostraCentroCustos = [this](int idContaPlano, Currency total, shared::TRateioCentroCustos &rateio) {
        shared::TFNFCompraCentroCustos f(this, this->conexao(), rateio, nullptr, total, idContaPlano);
        f.lblMsgCompra->hide();
        if (f.QtdCentroCustos() == 0) {
            shared::MostraMensagem(
                QStringLiteral("O plano de contas selecionado não possui centro de custos."),
                MessageKind::Information);
            return;
        }
        f.exec();
    };
}

bool TFormCadCtasPagar::CentroCustosPermitido() const
{
    // Without a loaded record there is no ctaManual to pass, so the decision then depends on the
    // mode alone.
    return contas::CentroCustosPermitido(Tag, m_carregada ? m_carregada->ctaManual : QString());
}

// Fills the form for the current Tag. idConta names a payable or a fixed bill depending on the
// mode, so Tag and idConta must be set before the form is shown.
void TFormCadCtasPagar::FormShow()
{
    CarregaTipoPesquisaModulo();
    BitBtnOK->setEnabled(false);
    PanelReplicar->hide();
    m_ctaCompraMerc = shared::financeiro::ContaDoParametro(conexao(), QStringLiteral("CTA_COMPRA_MERC"));
    if (Tag == kTagAlterar || Tag == kTagConverterAgendamento) {
        // A payable that no longer exists turns the form into a new entry, and the last branch
        // below then fills in the defaults.
        m_carregada = CarregaContaPagar(conexao(), idConta);
        if (!m_carregada)
            Tag = kTagNovo;
    }
    CarregaListasComuns(Tag == kTagAlterar && m_carregada ? m_carregada->idConta : 0);
    m_registro = TContaPagar();
    if (m_carregada) {
        const TContaPagar &c = *m_carregada;
        m_registro = c;
        // A scheduled payable can be switched between the two types while it is edited. During
        // conversion it shows as "A Pagar" with both choices locked, since becoming a normal
        // payable is the point of that mode.
        const bool agendada = c.tipo == QLatin1String("A") && Tag == kTagAlterar;
        rbAgendada->setChecked(agendada);
        rbAPagar->setChecked(!agendada);
        rbAPagar->setEnabled(agendada);
        rbAgendada->setEnabled(agendada);
        TipoContaClick();
        bLancamentoSemVinculo = !ContaPagarVinculada(conexao(), c.idContaPagar);
        // A payable tied to another record keeps its supplier, value, ledger account and issue
        // date locked here. Due date, history and the other fields are not in this list.
        if (!bLancamentoSemVinculo) {
            // A linked payable without a ledger account falls back to the purchase account,
            // because the user cannot pick one in the locked box.
            if (m_registro.idContaPlano < 1)
                m_registro.idContaPlano = m_ctaCompraMerc;
            for (QWidget *w :
                 {static_cast<QWidget *>(caixaContraparte->edit), static_cast<QWidget *>(edtValor),
                  static_cast<QWidget *>(caixaPlanoConta->edit), static_cast<QWidget *>(LabelConta),
                  static_cast<QWidget *>(DT_EMISSAO)})
                w->setEnabled(false);
        }
        caixaContraparte->Escolhe(c.idFornecedor, shared::NomeFornecedor(c.idFornecedor));
        EditDocumento->setText(c.documento);
        caixaPlanoConta->Escolhe(m_registro.idContaPlano,
                                 shared::DescricaoContaPlano(m_registro.idContaPlano));
        // The document of a stored payable is fixed, which is also why PanelDocumentoExit returns
        // at once when a record is loaded.
        PanelDocumento->setEnabled(false);
        DefineData(DT_EMISSAO, c.emissao);
        DefineData(DT_VENCTO, c.vencimento);
        DefineValor(c.valor);
        PosicionaCombo(dblPortador, c.idPortador);
        PosicionaCombo(dblConta, c.idConta);
        HISTORICO->setText(c.historico);
        DBMemo1->setPlainText(c.observacao);
        // Loads the stored allocation so that saving without opening the cost centre dialog passes
        // it on instead of an empty one.
        if (CentroCustosPermitido())
            cdsCC = shared::CentrosCustoContaPagar(conexao(), c.idContaPagar);
        // Has to follow the filling of supplier, due date and value, as it reads all three to
        // decide whether OK is available.
        AtualizaBotoes();
        HISTORICO->setFocus();
    } else if (Tag == kTagConverterFixa) {
        const std::optional<TContaFixa> fixa = CarregaContaFixa(conexao(), idConta);
        bLancamentoSemVinculo = true;
        // If the fixed bill is not found, the form stays open with just the issue date filled.
        if (fixa) {
            EditDocumento->setText(fixa->documento);
            HISTORICO->setText(fixa->historico);
            DefineData(DT_VENCTO, fixa->vencimento);
            DefineValor(fixa->valor);
            PosicionaCombo(dblPortador, fixa->idPortador);
            m_registro.idContaPlano = fixa->idContaPlano;
            // the record keeps the supplier when the document's exit makes the box forget it
            m_registro.idFornecedor = fixa->idFornecedor;
            caixaPlanoConta->Escolhe(fixa->idContaPlano, shared::DescricaoContaPlano(fixa->idContaPlano));
            // The supplier id is entered as text and searched like typed input; the result grid is
            // closed afterwards because nobody is choosing from it.
            caixaContraparte->edit->setText(QString::number(fixa->idFornecedor));
            caixaContraparte->Pesquisa();
            caixaContraparte->FechaGrade();
        }
        DefineData(DT_EMISSAO, DataServidor());
        BitBtnParcelasAdicionais->setEnabled(false);
        EditDocumento->setFocus();
    } else {
        bLancamentoSemVinculo = true;
        caixaContraparte->edit->clear();
        DefineData(DT_EMISSAO, DataServidor());
        // A new payable falls due 30 days after the server's date, not the workstation's.
        DefineData(DT_VENCTO, DataServidor().addDays(30));
        m_registro.idContaPlano = m_ctaCompraMerc;
        caixaPlanoConta->Escolhe(m_ctaCompraMerc, shared::DescricaoContaPlano(m_ctaCompraMerc));
        PosicionaCombo(dblPortador, 1);
        EditDocumento->setFocus();
    }
    // Placed last so that none of the enabling and disabling above can override what it sets on
    // these widgets.
    AplicaPermissaoConsulta(
        {BitBtnOK, BitBtnCentrodeCustos, BitBtnParcelasAdicionais, PanelDocumento, PanelPrincipal});
}

void TFormCadCtasPagar::TipoContaClick()
{
    const bool aPagar = rbAPagar->isChecked();
    // Scheduled disables all three. "A Pagar" enables all three for an unlinked payable, but just
    // the cost centre button for a linked one, whose ledger account must stay as it is.
    for (QWidget *w : {static_cast<QWidget *>(LabelConta), static_cast<QWidget *>(caixaPlanoConta->edit),
                       static_cast<QWidget *>(BitBtnCentrodeCustos)})
        w->setEnabled(aPagar && (bLancamentoSemVinculo || w == BitBtnCentrodeCustos));
    // While the form is still hidden the focus is left alone; FormShow places it once the fields
    // are filled.
    if (isVisible())
        HISTORICO->setFocus();
}

TContaPagar TFormCadCtasPagar::Registro() const
{
    // Starts from the kept record so that fields without a widget, such as the id, survive. The
    // ledger account also comes from there, not from the text in its box.
    TContaPagar c = m_registro;
    c.documento = EditDocumento->text().trimmed();
    c.historico = HISTORICO->text();
    c.emissao = Data(DT_EMISSAO);
    c.vencimento = Data(DT_VENCTO);
    c.valor = Valor();
    c.idPortador = IdCombo(dblPortador);
    c.idConta = IdCombo(dblConta);
    c.observacao = DBMemo1->toPlainText();
    // The box overrides the supplier only when it holds a real choice. Otherwise the kept id
    // stands, which lets a fixed bill be saved after its box was cleared of the choice.
    if (caixaContraparte->idEscolhido() > 0)
        c.idFornecedor = caixaContraparte->idEscolhido();
    return c;
}

void TFormCadCtasPagar::AtualizaBotoes()
{
    // Needs a supplier, a valid due date and a value above zero. Additional instalments also
    // require an unlinked payable and are ruled out when converting a fixed bill, which creates a
    // single one.
    const bool pode = Registro().idFornecedor > 0 && Data(DT_VENCTO).isValid() && Valor() > Currency();
    BitBtnOK->setEnabled(pode);
    BitBtnParcelasAdicionais->setEnabled(pode && bLancamentoSemVinculo && Tag != kTagConverterFixa);
}

void TFormCadCtasPagar::PanelDocumentoExit()
{
    // A locked or loaded document has nothing to check, and without this guard a stored payable
    // would be reported as a duplicate of itself.
    if (!EditDocumento->isEnabled() || m_carregada)
        return;
    QString texto = EditDocumento->text().trimmed();
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário cadastrar o documento para a conta a pagar."),
                               MessageKind::Warning);
        EditDocumento->setFocus();
        return;
    }
    // Quotes are stripped before the lookup, so 12'3 is searched, shown and stored as 123.
    texto.remove(u'\'').remove(u'"');
    EditDocumento->setText(texto);
    if (shared::ExisteDocumentoContaPagar(texto)) {
        // A fixed bill may repeat a document number already in use, so the duplicate does not
        // block it. A paid one is just announced, and the entry goes on.
        if (Tag == kTagConverterFixa) {
            if (ContaComDocumentoPaga(conexao(), texto))
                shared::MostraMensagem(QStringLiteral("Esta conta já foi paga."), MessageKind::Information);
            m_registro.documento = texto;
            PanelPrincipal->setEnabled(true);
            AtualizaBotoes();
            HISTORICO->setFocus();
            return;
        }
        shared::MostraMensagem(QStringLiteral("Já existe uma conta a pagar cadastrada com este número."),
                               MessageKind::Warning);
        EditDocumento->setFocus();
        return;
    }
    m_registro.documento = texto;
    // The supplier is held across Esquece and put back, because clearing the box's choice could
    // otherwise also clear it in the record.
    const int fornecedor = m_registro.idFornecedor;
    caixaContraparte->Esquece();
    m_registro.idFornecedor = fornecedor;
    PanelPrincipal->setEnabled(true);
    // a record filled before (a fixed bill's) may be saved as it stands
    AtualizaBotoes();
    HISTORICO->setFocus();
}

void TFormCadCtasPagar::PanelContraparteExit()
{
    caixaContraparte->FechaGrade();
    const QString texto = caixaContraparte->edit->text().trimmed();
    if (texto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("É necessário preencher o campo Fornecedor"),
                               MessageKind::Information);
        AtualizaBotoes();
        return;
    }
    // A real choice wins; the search by typed text below is for text that was entered without
    // picking a row.
    if (caixaContraparte->idEscolhido() > 0) {
        m_registro.idFornecedor = caixaContraparte->idEscolhido();
        AtualizaBotoes();
        return;
    }
    // The first active supplier whose name begins with the text becomes current.
    int id = 0;
    QString nome;
    if (const auto fornecedor = contas::FornecedorAtivoPeloInicio(conexao(), texto)) {
        id = fornecedor->first;
        nome = fornecedor->second;
    }
    // The name is compared again in upper case, so "sil" accepts "Silva". Without a match the text
    // is removed, so the box does not show a supplier that was not found.
    if (id > 0 && nome.toUpper().contains(texto.toUpper())) {
        caixaContraparte->Escolhe(id, nome);
        m_registro.idFornecedor = id;
    } else {
        shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado"), MessageKind::Information);
        caixaContraparte->edit->clear();
    }
    AtualizaBotoes();
}

void TFormCadCtasPagar::PanelPlanoContaExit()
{
    // The inherited handler goes first because it may settle the choice that is read next. With no
    // choice the record keeps its earlier ledger account.
    TFormCadConta::PanelPlanoContaExit();
    if (caixaPlanoConta->idEscolhido() > 0)
        m_registro.idContaPlano = caixaPlanoConta->idEscolhido();
}

void TFormCadCtasPagar::BitBtnCentrodeCustosClick()
{
    // Permission is tested before the ledger account, so a payable that may not have cost centres
    // does not send the user off to choose an account first.
    if (!CentroCustosPermitido()) {
        shared::MostraMensagem(
            QStringLiteral("Centro de Custos permitido apenas para contas cadastradas manualmente."),
            MessageKind::Information);
        HISTORICO->setFocus();
        return;
    }
    if (m_registro.idContaPlano == 0) {
        shared::MostraMensagem(QStringLiteral("Selecione um plano de contas."), MessageKind::Information);
        caixaPlanoConta->edit->setFocus();
        return;
    }
    // The value is rounded to two decimals so the allocation is made against a money amount. The
    // result stays in cdsCC and reaches the database when OK saves the payable.
    if (mostraCentroCustos)
        mostraCentroCustos(m_registro.idContaPlano, Valor().rounded(2), cdsCC);
}

void TFormCadCtasPagar::BitBtnParcelasAdicionaisClick()
{
    // Zero counts as not filled in and becomes 30 days; an interval entered earlier is kept.
    if (SpinEditDias->value() == 0)
        SpinEditDias->setValue(30);
    PanelReplicar->show();
    SpinEditParcelas->setFocus();
}

void TFormCadCtasPagar::btnNovoFornecedorClick()
{
    TFormCadFornecedores f(conexao(), this);
    f.Tag = 0;
    // Leaves the current supplier untouched when the dialog was not confirmed or gave no id.
    if (f.exec() != 1 || f.iid_fornecedor <= 0)
        return;
    // The old choice is dropped before the new name goes in; otherwise its id would still count as
    // chosen while the box shows another supplier.
    caixaContraparte->Esquece();
    caixaContraparte->edit->setText(shared::NomeFornecedor(f.iid_fornecedor));
    caixaContraparte->Pesquisa();
}

void TFormCadCtasPagar::BitBtnOKClick()
{
    // One snapshot of the form feeds the whole save, so the record and the supplier name looked up
    // from it agree.
    const TContaPagar c = Registro();
    TContextoPagar x;
    x.tag = Tag;
    x.carregada = m_carregada;
    x.manual = bLancamentoSemVinculo;
    x.agendada = rbAgendada->isChecked();
    // Tests the text, not the id, so the save routine can tell an emptied account box from an
    // account kept in the record.
    x.contaPreenchida = !caixaPlanoConta->edit->text().trimmed().isEmpty();
    x.documentoDigitado = EditDocumento->text();
    x.dataServidor = DataServidor();
    x.contaCtasPagar = shared::financeiro::ContaDoParametro(conexao(), QStringLiteral("CTA_CTAS_PAGAR"));
    x.nomeFornecedor = shared::NomeFornecedor(c.idFornecedor);
    x.idFuncionario = idFuncionario;
    x.build = shared::VersaoBuildAtual();
    x.vencimentoDiaUtil = shared::LeParametro(conexao(), QStringLiteral("VCTO_DIA_UTIL")).trimmed().toUpper();
    // In this mode idConta is the id of the fixed bill; in the others 0 says that no fixed bill is
    // involved.
    x.idContaFixa = Tag == kTagConverterFixa ? idConta : 0;
    x.rateio = cdsCC;
    x.parcelas = Parcelas();
    shared::TRateioCentroCustos gravado;
    const TResultadoGravacao r = GravaContaPagarDialogo(conexao(), c, x, &gravado);
    // Taken over even when the save did not succeed, so an allocation made during the attempt is
    // still there when the user presses OK again.
    if (!gravado.empty())
        cdsCC = gravado;
    if (r.gravado) {
        // Replaces the incoming id with that of the stored payable before closing, so the caller
        // can read it from the form.
        idConta = r.idConta;
        accept();
        return;
    }
    // After an unsuccessful save the form stays open with its values, and the focus goes to the
    // field the save routine named, if there is one.
    switch (r.foco) {
    case TFocoConta::Documento:
        EditDocumento->setFocus();
        break;
    case TFocoConta::Conta:
        caixaPlanoConta->edit->setFocus();
        break;
    case TFocoConta::CentroCustos:
        BitBtnCentrodeCustos->setFocus();
        break;
    default:
        break;
    }
}

} // namespace tavil::backoffice
