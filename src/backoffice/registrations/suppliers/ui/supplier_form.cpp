/*
 * Runs the supplier registration window, moving one supplier between the controls and the record
 * CDSFORNECEDOR. The first show loads the record named by Tag (0 starts a new one), paraTela draws
 * it, and daTela copies the controls back before the record is checked, saved or copied. Saving
 * goes through ValidaCadastroFornecedor and then GravaFornecedor, after which the window closes or
 * steps to a neighbour in CDSBROWSE_FORNEC. The grids are redrawn from the record's own vectors,
 * so their row order is tied to those vectors. InstalaCadastroFornecedores makes the window
 * available by name and to the customer form.
 */
#include "backoffice/registrations/suppliers/ui/supplier_form_apoio.h"
#include "shared/routines/messaging/whatsapp_link.h"
#include "shared/routines/text/numbers.h"

#include <algorithm>

#include <QColor>
#include <QPalette>

namespace tavil::backoffice {

// Builds the widgets and connects them, but reads no supplier: that waits for the first showEvent,
// so Tag, wid_ramo and CDSBROWSE_FORNEC can still be set between construction and showing. The
// four pages are built before the connections because connect needs the widgets to exist already.
TFormCadFornecedores::TFormCadFornecedores(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_interacaoPadrao(NovaInteracaoCadastroJanela())
{
    setObjectName(QStringLiteral("FormCadFornecedores"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    // `interacao` is a plain pointer to the default object that m_interacaoPadrao owns. Code that
    // points it elsewhere must keep that other object alive as long as the form uses it, since
    // checks, copies and the password question all go through it.
    interacao = m_interacaoPadrao.get();
    auto *v = new QVBoxLayout(this);
    PageControl = nomeado(new QTabWidget(this), "PageControl");
    TabSheetCadastro = nomeado(new QWidget, "TabSheetCadastro");
    TabSheetEnderecos = nomeado(new QWidget, "TabSheetEnderecos");
    TabSheetVeiculos = nomeado(new QWidget, "TabSheetVeiculos");
    TabSheetParametrizacao = nomeado(new QWidget, "TabSheetParametrizacao");
    PageControl->addTab(TabSheetCadastro, QStringLiteral("Cadastro"));
    PageControl->addTab(TabSheetEnderecos, QStringLiteral("Endereços adicionais"));
    PageControl->addTab(TabSheetVeiculos, QStringLiteral("Veículos"));
    PageControl->addTab(TabSheetParametrizacao, QStringLiteral("Parametrização"));
    v->addWidget(PageControl);
    montaCadastro();
    montaEnderecos();
    montaVeiculos();
    montaParametrizacao();
    auto *botoes = new QHBoxLayout;
    BitBtnAnterior = nomeado(new QPushButton(QStringLiteral("Anterior"), this), "BitBtnAnterior");
    BitBtnAnterior->setToolTip(QStringLiteral("Gravar e voltar ao cadastro anterior"));
    BitBtnProximo = nomeado(new QPushButton(QStringLiteral("Próximo"), this), "BitBtnProximo");
    BitBtnProximo->setToolTip(QStringLiteral("Gravar e mover para o próximo cadastro"));
    BitBtnCliente = nomeado(new QPushButton(QStringLiteral("Cliente"), this), "BitBtnCliente");
    BitBtnCliente->setToolTip(QStringLiteral("Criar um registro no cadastro de clientes"));
    BitBtnHistorico = nomeado(new QPushButton(QStringLiteral("Histórico"), this), "BitBtnHistorico");
    BitBtnInserirCredito =
        nomeado(new QPushButton(QStringLiteral("Inserir Crédito"), this), "BitBtnInserirCredito");
    BitBtnOK = nomeado(new QPushButton(QStringLiteral("OK"), this), "BitBtnOK");
    BitBtnCancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), this), "BitBtnCancelar");
    for (QPushButton *b :
         {BitBtnAnterior, BitBtnProximo, BitBtnHistorico, BitBtnCliente, BitBtnInserirCredito})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    v->addLayout(botoes);
    resize(664, 631);

    // The three buttons share one save; the origin decides only what happens after it succeeds.
    // Cancel goes straight to reject, so what was typed is never copied into the record or
    // written.
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::OK); });
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Anterior); });
    connect(BitBtnProximo, &QPushButton::clicked, this, [this] { BitBtnOKClick(Origem::Proximo); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnCliente, &QPushButton::clicked, this, &TFormCadFornecedores::BitBtnClienteClick);
    connect(BitBtnHistorico, &QPushButton::clicked, this, &TFormCadFornecedores::BitBtnHistoricoClick);
    connect(BitBtnInserirCredito, &QPushButton::clicked, this,
            &TFormCadFornecedores::BitBtnInserirCreditoClick);
    connect(SpeedButtonContatos, &QToolButton::clicked, this,
            &TFormCadFornecedores::SpeedButtonContatosClick);
    connect(SpeedButtonEmail, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonEmailClick);
    connect(SpeedButtonWhatsApp, &QToolButton::clicked, this,
            &TFormCadFornecedores::SpeedButtonWhatsAppClick);
    connect(SpeedButtonSite, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonSiteClick);
    // The supplier report is another subsystem's window: usable once it is installed.
    if (!shared::FormularioInstalado(QLatin1String(kRelatorioFornecedor)))
        BitBtnHistorico->setToolTip(shared::kTextoNaoDisponivel);
    connect(spdbtnCNPJ_CPF, &QToolButton::clicked, this, &TFormCadFornecedores::spdbtnCNPJ_CPFClick);
    connect(sbSelvon, &QToolButton::clicked, this, &TFormCadFornecedores::sbSelvonClick);
    connect(SpeedButtonCEP, &QToolButton::clicked, this, &TFormCadFornecedores::SpeedButtonCEPClick);
    for (QToolButton *busca : {SpeedButtonBuscaCEP, SpeedButtonBuscaCEPCobr})
        connect(busca, &QToolButton::clicked, this, [] { shared::AbreURL(PaginaBuscaCEP(), false); });
    // Only the digits go out: "12.345.678/0001-00" reaches the clipboard as "12345678000100",
    // placed there before the browser opens so it can be pasted into the page. A document without
    // digits opens nothing.
    connect(SpeedButtonCNPJ, &QToolButton::clicked, this, [this] {
        const QString digitos = shared::ApenasNumeros(KvDBEditCNPJ->text());
        if (digitos.isEmpty())
            return;
        QGuiApplication::clipboard()->setText(digitos);
        shared::AbreURL(PaginaConsultaFederal(LeServicosConsulta().urlReceita, digitos), true);
    });
    // `activated` fires on a choice by the user, not on setCurrentIndex, so paraTela can set the
    // state without emptying the city here. A new state refills the cities and passes 0 as the one
    // to keep, because the old city belongs to the old state. ComboBoxUFExit runs after the list
    // is rebuilt.
    connect(ComboBoxUF, &QComboBox::activated, this, [this] {
        filtraCidades(dblCIDADE_SIS, ComboBoxUF->currentText(), 0);
        ComboBoxUFExit();
    });
    connect(KvDBEditCNPJ, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCNPJExit);
    // The document takes digits and its punctuation only.
    shared::AceitaSoCnpjCpf(KvDBEditCNPJ);
    connect(KvDBEditCEP, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCEPExit);
    connect(KvDBEditIE, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditIEExit);
    connect(KvDBEditEmail, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditEmailExit);
    connect(KvDBEditLimite, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditLimiteExit);
    connect(KvDBEditIdEstrangeiro, &QLineEdit::editingFinished, this,
            &TFormCadFornecedores::KvDBEditLimiteExit);
    // The edit pointer is captured by value, since the loop variable is gone when the signal
    // arrives. Blank fields are skipped and stay as they are.
    for (QLineEdit *fone : {KvDBEditFoneComer, KvDBEditFoneFax, KvDBEditFoneCelular, KvDBEdit0800})
        connect(fone, &QLineEdit::editingFinished, this, [fone] {
            if (!fone->text().trimmed().isEmpty())
                fone->setText(shared::FormataTelefoneExibicao(fone->text()));
        });
    connect(KvDBEditCEPCobr, &QLineEdit::editingFinished, this, &TFormCadFornecedores::KvDBEditCEPCobrExit);
    // Names and address parts refuse the characters the documents cannot carry.
    for (QLineEdit *texto : {KvDBEditNome, KvDBEditNomeFantasia, KvDBEditLogradouro, KvDBEditNumero,
                             KvDBEditComplemento, KvDBEditBairro})
        shared::RecusaCaracteresDeDocumento(texto);
    // Area codes take digits; a digit typed on a full one (2 characters) moves on to the number.
    for (QLineEdit *ddd : {KvDBEditDDDComer, KvDBEditDDDFax, KvDBEditDDDCelular})
        shared::InstalaFiltroTecla(ddd, [this](const QLineEdit &edit, QChar &tecla) {
            // Backspace passes untouched, otherwise a full area code could not be corrected. Any
            // other non-digit is replaced by a null key. With "11" typed and nothing selected, a
            // further "9" is nulled too and the focus moves on; with text selected the digit is
            // let through, because it replaces the selection instead of making the code longer.
            if (tecla == shared::kTeclaBackspace)
                return;
            if (!tecla.isDigit()) {
                tecla = QChar();
                return;
            }
            if (edit.text().size() >= 2 && !edit.hasSelectedText()) {
                tecla = QChar();
                focusNextChild();
            }
        });
    // Follows the branch as the user changes it, so the vehicles page shows for carriers only.
    // paraTela sets the same visibility itself, because currentIndexChanged is not emitted when a
    // newly loaded supplier has the same branch as the one before.
    connect(dblRamo, &QComboBox::currentIndexChanged, this, [this] {
        PageControl->setTabVisible(PageControl->indexOf(TabSheetVeiculos),
                                   dblRamo->currentData().toInt() == kRamoTransportadora);
    });
}

TFormCadFornecedores::~TFormCadFornecedores() = default;

// Opens the report by its registered name and hands it the supplier through dynamic properties, so
// this form needs no knowledge of its class. The properties are set before the window runs. A new
// supplier has no key to report on, and a report that could not be created ends the click quietly.
// The unique_ptr deletes the window on return, although it also has this form as parent.
void TFormCadFornecedores::BitBtnHistoricoClick()
{
    if (CDSFORNECEDOR.novo())
        return;
    std::unique_ptr<QWidget> relatorio(shared::CriaFormulario(QLatin1String(kRelatorioFornecedor), this));
    if (!relatorio)
        return;
    relatorio->setProperty("bHistorico", true);
    relatorio->setProperty("iIDFornecedor", CDSFORNECEDOR.id);
    if (auto *d = qobject_cast<QDialog *>(relatorio.get()))
        executa(*d);
}

// A credit needs the supplier's key, so a new record gets a notice instead. The supervisor's
// password is asked only when the parameter is "1": the && stops before senhaSupervisor for any
// other value. A refused password ends the click without a message from here.
void TFormCadFornecedores::BitBtnInserirCreditoClick()
{
    if (CDSFORNECEDOR.novo()) {
        shared::MostraMensagem(QStringLiteral("Confirme o cadastro do fornecedor, após insira o crédito."),
                               MessageKind::Information);
        return;
    }
    if (shared::LeParametro(m_conexao, QStringLiteral("SOLICITAR_SENHA_CRED_ADIANTADO")) ==
            QLatin1String("1") &&
        !interacao->senhaSupervisor())
        return;
    shared::TFinserirCreditoFornecedor d(this);
    d.id_fornecedor = CDSFORNECEDOR.id;
    d.fornecedor = CDSFORNECEDOR.texto(QStringLiteral("NOME"));
    d.conection = &m_conexao;
    executa(d);
}

// Contacts are tied to the supplier's id, so they wait until the record has been saved once. The
// window is owned by the unique_ptr and ends with this method.
void TFormCadFornecedores::SpeedButtonContatosClick()
{
    if (CDSFORNECEDOR.novo()) {
        shared::MostraMensagem(QStringLiteral("Para incluir contatos é necessário fazer a gravação do novo "
                                              "cadastro do fornecedor."),
                               MessageKind::Information);
        return;
    }
    std::unique_ptr<TfmOutrosContatos> contatos(
        TfmOutrosContatos::CreateOutrosContatosFornecedor(this, m_conexao, CDSFORNECEDOR.id));
    executa(*contatos);
}

// Uses the address on screen, saved or not. Exceptions derived from std::exception are turned into
// a message here, because one leaving a slot would pass into Qt's event loop, which does not
// support it.
void TFormCadFornecedores::SpeedButtonEmailClick()
{
    const QString endereco = KvDBEditEmail->text().trimmed();
    if (endereco.isEmpty())
        return;
    try {
        shared::EnviaEmailEnderecos(m_conexao, -1, endereco);
    } catch (const std::exception &erro) {
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
    }
}

void TFormCadFornecedores::SpeedButtonWhatsAppClick()
{
    shared::TWhatsApp(m_conexao, KvDBEditDDDCelular->text() + KvDBEditFoneCelular->text(), QString());
}

void TFormCadFornecedores::SpeedButtonSiteClick()
{
    const QString site = KvDBEditSite->text().trimmed();
    if (!site.isEmpty())
        shared::AbreURL(site, true);
}

// Hands over the controls to be locked when the user may only consult this module. PageControl
// stands for everything on the four pages. BitBtnCancelar is left out of the list, so the window
// can still be closed by it.
void TFormCadFornecedores::AplicaPermissoesModulo()
{
    QList<QWidget *> controles{BitBtnOK,      BitBtnProximo,   BitBtnAnterior,
                               BitBtnCliente, BitBtnHistorico, PageControl};
    shared::BloqueiaControlesSomenteConsulta(controles, kModuloFornecedores, shared::CodigoFuncionarioLogado);
}

// The form's own shortcuts; true means the key was used and must go no further. It is called from
// keyPressEvent and also from eventFilter, because an edit would otherwise take Ctrl+Left and
// Ctrl+Right for itself to jump between words. The modifiers are compared for equality, so
// Ctrl+Shift+arrow keeps its usual selecting role.
bool TFormCadFornecedores::teclaDoFormulario(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("fornecedores.htm"));
        return true;
    }
    if ((evento->key() == Qt::Key_Left || evento->key() == Qt::Key_Right) &&
        evento->modifiers() == Qt::ControlModifier) {
        shared::NavegaBotoesPorSetas(BitBtnProximo, BitBtnAnterior, evento->key(), evento->modifiers());
        return true;
    }
    return false;
}

void TFormCadFornecedores::keyPressEvent(QKeyEvent *event)
{
    if (!teclaDoFormulario(event))
        QDialog::keyPressEvent(event);
}

// Sees events of the watched controls before they do; returning true keeps the event from the
// control. The order matters: each grid claims its keys first, then the form's shortcuts, then
// Enter on lists and check boxes, and last the moves between edits. The focus-out branch only runs
// the CEP check and lets the event continue, since the edit needs it too.
bool TFormCadFornecedores::eventFilter(QObject *objeto, QEvent *evento)
{
    // A complete billing CEP is checked when its editing finishes; an incomplete one (which never finishes
    // through the mask) on leaving the field, unless another window took the focus.
    if (evento->type() == QEvent::FocusOut && objeto == KvDBEditCEPCobr &&
        !KvDBEditCEPCobr->hasAcceptableInput()) {
        // Switching to another window or opening a popup also sends FocusOut, though the user has
        // not finished with the field. Checking then could put a message over a half-typed CEP.
        const auto razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            KvDBEditCEPCobrExit();
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == DBGridVeiculos && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
        avancaVeiculo(DBGridVeiculos->currentRow(), DBGridVeiculos->currentColumn());
        return true;
    }
    // Enter, Insert and Delete stand for the change, include and exclude buttons. Delete returns
    // true even when nothing is deleted, so neither Ctrl+Delete nor a disabled button lets the key
    // reach the grid.
    if (objeto == DBGridParametrizacao) {
        switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            btnAlterarParamClick();
            return true;
        case Qt::Key_Insert:
            btnIncluirParamClick();
            return true;
        case Qt::Key_Delete:
            // Ctrl+Delete is ignored.
            if (!(tecla->modifiers() & Qt::ControlModifier) && btnExcluirParam->isEnabled())
                btnExcluirParamClick();
            return true;
        default:
            return QDialog::eventFilter(objeto, evento);
        }
    }
    if (teclaDoFormulario(tecla))
        return true;
    // Enter on a closed list or a check box moves on as well (an open list takes it itself).
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        (qobject_cast<QComboBox *>(objeto) || qobject_cast<QCheckBox *>(objeto))) {
        focusNextChild();
        return true;
    }
    // Consuming Enter also keeps it from the dialog, where QDialog would press its default button.
    // An edit with acceptable input still emits editingFinished, because moving the focus away
    // triggers it, so the leave checks connected in the constructor run as usual.
    if (qobject_cast<QLineEdit *>(objeto)) {
        // Enter and the arrows move between the edits.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter || tecla->key() == Qt::Key_Down) {
            // The search field keeps Enter for itself; Down still moves on from it like any other
            // edit.
            if (objeto == edtPesquisar && tecla->key() != Qt::Key_Down)
                return QDialog::eventFilter(objeto, evento);
            focusNextChild();
            return true;
        }
        if (tecla->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The one place where this form runs a modal window. When executaDialogo is set it replaces exec
// and its result is used, so new child windows should be run through here as well.
int TFormCadFornecedores::executa(QDialog &dialogo)
{
    return executaDialogo ? executaDialogo(dialogo) : dialogo.exec();
}

void TFormCadFornecedores::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event also comes when a hidden window is shown again. Without this guard the supplier
    // would be loaded afresh and everything typed so far would be lost.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // findChildren searches all levels, so one pass covers the edits on the four pages. Edits
    // created after the first show are not covered and need the filter installed by whoever
    // creates them.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    for (QComboBox *c : findChildren<QComboBox *>())
        c->installEventFilter(this);
    for (QCheckBox *c : findChildren<QCheckBox *>())
        c->installEventFilter(this);
    CarregaFornecedor();
    // Only the supplier module moves through its list; a new supplier there saves and closes with either.
    const bool doModulo = shared::ModuloAtual == QLatin1String("FORNECEDORES");
    // Inside the module, Tag 7 without a list disables both buttons, as there is nothing to step
    // through; Tag 0 without a list keeps them enabled, because BitBtnOKClick closes after saving
    // a new supplier and never reaches the list. Outside the module they are disabled in either
    // case.
    if (!doModulo || (!CDSBROWSE_FORNEC && Tag != 0)) {
        BitBtnAnterior->setEnabled(false);
        BitBtnProximo->setEnabled(false);
    }
    // Comes after CarregaFornecedor, which enables buttons according to the record; in the other
    // order the load could undo the lock.
    AplicaPermissoesModulo();
}

// Refills the list with the cities of one state. The first entry is blank and carries id 0, so
// passing 0 as `manter` means no city, and daTela reads the same 0 back for a blank choice. The
// ids travel as item data; the position in the list has no meaning outside it.
void TFormCadFornecedores::filtraCidades(QComboBox *lista, const QString &uf, int manter)
{
    lista->clear();
    lista->addItem(QString(), 0);
    for (const auto &cidade : TListasFornecedor(m_conexao).Cidades(uf))
        lista->addItem(cidade.descricao, cidade.id);
    seleciona(lista, manter);
}

// Replaces the whole record with the one named by Tag and redraws the form. It runs on the first
// show and again after each move through the list, so whatever was typed must be saved before it
// is called. Tag 0 starts a new record, for which copying to a customer, the history and the
// active flag are disabled.
void TFormCadFornecedores::CarregaFornecedor()
{
    iid_fornecedor = Tag;
    if (Tag == 0) {
        CDSFORNECEDOR = NovoFornecedor(m_conexao, wid_ramo);
        // A branch given by the caller through wid_ramo is fixed: the list is open for choice only
        // when none was given.
        dblRamo->setEnabled(wid_ramo == 0);
        BitBtnCliente->setEnabled(false);
        BitBtnHistorico->setEnabled(false);
        cbAtivo->setEnabled(false);
    } else {
        // The namespace is spelled out because this method has the same name and would hide the
        // free function that reads the database.
        auto lido = backoffice::CarregaFornecedor(m_conexao, Tag);
        // Returns before the record is replaced or drawn, so both keep their former contents.
        if (!lido) {
            shared::MostraMensagem(QStringLiteral("Fornecedor não encontrado."), MessageKind::Information);
            return;
        }
        CDSFORNECEDOR = *lido;
        BitBtnCliente->setEnabled(true);
        BitBtnHistorico->setEnabled(shared::FormularioInstalado(QLatin1String(kRelatorioFornecedor)));
        cbAtivo->setEnabled(true);
    }
    paraTela();
    if (Tag == 0)
        KvDBEditCNPJ->setFocus();
    else
        BitBtnCancelar->setFocus();
}

// Pairs each plain text edit with its column. paraTela and daTela both walk this table, so a field
// added here is loaded and saved without further code. Fields that need conversion, such as the
// CEP, the lower-cased e-mail, dates and money, are handled outside it in both methods and must be
// kept in step by hand.
std::vector<std::pair<QLineEdit *, const char *>> TFormCadFornecedores::ligacoesTexto() const
{
    return {{KvDBEditCNPJ, "CNPJ"},
            {KvDBEditNome, "NOME"},
            {KvDBEditNomeFantasia, "NOME_FANTA"},
            {KvDBEditIE, "INSC_ESTAD"},
            {KvDBEditInscMunicipal, "INSC_MUNIC"},
            {KvDBEditContato, "CONTATO"},
            {KvDBEditLogradouro, "END_LOGRAD"},
            {KvDBEditNumero, "END_NUMERO"},
            {KvDBEditComplemento, "END_COMPLE"},
            {KvDBEditBairro, "END_BAIRRO"},
            {KvDBEditDDDComer, "DDD_COMER"},
            {KvDBEditFoneComer, "FONE_COMER"},
            {KvDBEditDDDFax, "DDD_FAX"},
            {KvDBEditFoneFax, "FONE_FAX"},
            {KvDBEditDDDCelular, "DDD_CELUL"},
            {KvDBEditFoneCelular, "FONE_CELUL"},
            {KvDBEdit0800, "FONE_0800"}};
}

// Draws the whole record, the grids included, and overwrites whatever the controls held; callers
// wanting to keep typed values run daTela first. setText does not emit editingFinished, so none of
// the leave checks run while the form is being filled. The state goes in before its cities, since
// the city list is built from it.
void TFormCadFornecedores::paraTela()
{
    const auto &f = CDSFORNECEDOR;
    KvDBEditCodigo->setText(f.novo() ? QString() : QString::number(f.id));
    for (const auto &t : ligacoesTexto())
        t.first->setText(f.texto(QLatin1String(t.second)));
    KvDBEditCEP->setText(f.texto(QStringLiteral("END_CEP")));
    KvDBEditEmail->setText(f.texto(QStringLiteral("EMAIL_CONT")));
    KvDBEditSite->setText(f.texto(QStringLiteral("SITE")));
    KvDBEditEmpCadastro->setText(f.texto(QStringLiteral("EMPCADASTRO")));
    const auto limite = f.moeda(QStringLiteral("LIMITE"));
    KvDBEditLimite->setText(limite ? shared::FormataMoeda(false, *limite) : QString());
    // daTela parses this text back as dd/MM/yyyy even when the field is read-only. What textoData
    // returns must therefore keep that form, or the next save would clear a stored date.
    KvDBEditPrimeiraCompra->setText(textoData(f.valor(QStringLiteral("DT_PRICOMP"))));
    // The first purchase is typed only while none is stored, in the light blue of a field still to fill.
    const bool primeiraEditavel = f.data(QStringLiteral("DT_PRICOMP")).isNull();
    KvDBEditPrimeiraCompra->setReadOnly(!primeiraEditavel);
    QPalette corPrimeira;
    if (primeiraEditavel)
        corPrimeira.setColor(QPalette::Base, QColor(0xDD, 0xEE, 0xFF));
    KvDBEditPrimeiraCompra->setPalette(primeiraEditavel ? corPrimeira : QPalette());
    KvDBEditUltimaCompra->setText(textoData(f.valor(QStringLiteral("DT_ULTCOMP"))));
    KvDBEditIdEstrangeiro->setText(f.adicional.value(QStringLiteral("ID_ESTRANG")).toString());
    KvDBEditAdicional1->setText(f.adicional.value(QStringLiteral("ADICIONAL1")).toString());
    KvDBEditAdicional2->setText(f.adicional.value(QStringLiteral("ADICIONAL2")).toString());
    // The position in kTiposEndereco is used directly as the list index, so both must hold the
    // same entries in the same order. An unknown type gives indexOf -1, which qMax turns into 0,
    // the first entry; daTela then writes that entry's text to the record. The state lists work
    // the same way with kUFs.
    cbTipoEndereco->setCurrentIndex(
        qMax(0, int(kTiposEndereco.indexOf(f.texto(QStringLiteral("END_TIPO"))))));
    // Only "I" means inactive; an empty status shows as active. daTela writes back "A" or "I", so
    // an empty one becomes "A" there.
    cbAtivo->setChecked(f.texto(QStringLiteral("STATUS")) != QLatin1String("I"));
    MemoObservacao->setPlainText(f.texto(QStringLiteral("OBSERVACAO")));
    ComboBoxUF->setCurrentIndex(qMax(0, int(kUFs.indexOf(f.uf))));
    filtraCidades(dblCIDADE_SIS, f.uf, f.inteiro(QStringLiteral("ID_CIDADE")));
    seleciona(dblPAIS, f.inteiro(QStringLiteral("ID_PAIS")));
    seleciona(dblRamo, f.inteiro(QStringLiteral("ID_RAMO")));
    PageControl->setTabVisible(PageControl->indexOf(TabSheetVeiculos),
                               f.inteiro(QStringLiteral("ID_RAMO")) == kRamoTransportadora);
    // The foreign id belongs to suppliers outside the country, whose state is "EX"; for others it
    // is shown but cannot be typed.
    KvDBEditIdEstrangeiro->setEnabled(f.uf == QLatin1String("EX"));
    KvDBEditCEPCobr->setText(f.cobranca.cep);
    cbTipoEnderecoCobr->setCurrentIndex(qMax(0, int(kTiposEndereco.indexOf(f.cobranca.tipo))));
    KvDBEditLogradCobr->setText(f.cobranca.logradouro);
    KvDBEditNumeroCobr->setText(f.cobranca.numero);
    KvDBEditComplCobr->setText(f.cobranca.complemento);
    KvDBEditBairroCobr->setText(f.cobranca.bairro);
    ComboBoxUFCobr->setCurrentIndex(qMax(0, int(kUFs.indexOf(f.cobranca.uf))));
    filtraCidades(dblCIDADE_SIS_COBR, f.cobranca.uf, f.cobranca.idCidade);
    mostraEnderecos();
    mostraVeiculos();
    mostraCodigos();
}

// Copies the controls into the record without checking anything; that is left to
// ValidaCadastroFornecedor. Typing in the fields read here reaches the record only through this
// method, so any action that uses CDSFORNECEDOR has to call it first. The three grids are not
// read.
void TFormCadFornecedores::daTela()
{
    auto &f = CDSFORNECEDOR;
    for (const auto &t : ligacoesTexto())
        f.define(QLatin1String(t.second), t.first->text());
    // A masked edit can return its punctuation alone, such as "-", when nothing was typed.
    // Counting digits makes such a CEP empty instead of storing the dash; the billing CEP gets the
    // same treatment below.
    f.define(QStringLiteral("END_CEP"),
             shared::ApenasNumeros(KvDBEditCEP->text()).isEmpty() ? QString() : KvDBEditCEP->text());
    f.define(QStringLiteral("EMAIL_CONT"), KvDBEditEmail->text().toLower());
    f.define(QStringLiteral("SITE"), KvDBEditSite->text().toLower());
    f.define(QStringLiteral("END_TIPO"), cbTipoEndereco->currentText());
    f.define(QStringLiteral("STATUS"), cbAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I"));
    // Keeps the first 1000 characters of the notes; anything beyond them does not reach the
    // record.
    f.define(QStringLiteral("OBSERVACAO"), MemoObservacao->toPlainText().left(1000));
    // An empty or impossible date, such as 31/02, gives an invalid QDate and is stored as null.
    const QDate primeira = QDate::fromString(KvDBEditPrimeiraCompra->text(), QStringLiteral("dd/MM/yyyy"));
    f.define(QStringLiteral("DT_PRICOMP"), primeira.isValid() ? QVariant(primeira) : QVariant());
    platform::Currency limite;
    // The thousands dots go before the comma becomes the decimal point: "1.234,50" turns into
    // "1234,50" and then "1234.50". In the other order both dots would be removed, leaving
    // "123450". Text that is empty or cannot be parsed leaves the limit without a value.
    const QString textoLimite =
        KvDBEditLimite->text().trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    f.defineMoeda(QStringLiteral("LIMITE"),
                  !textoLimite.isEmpty() && platform::Currency::tryParse(textoLimite, &limite)
                      ? std::optional<platform::Currency>(limite)
                      : std::nullopt);
    f.define(QStringLiteral("ID_CIDADE"), dblCIDADE_SIS->currentData().toInt());
    f.define(QStringLiteral("ID_PAIS"), dblPAIS->currentData().toInt());
    f.define(QStringLiteral("ID_RAMO"), dblRamo->currentData().toInt());
    f.uf = ComboBoxUF->currentText();
    f.adicional.insert(QStringLiteral("ID_ESTRANG"), KvDBEditIdEstrangeiro->text());
    f.adicional.insert(QStringLiteral("ADICIONAL1"), KvDBEditAdicional1->text());
    f.adicional.insert(QStringLiteral("ADICIONAL2"), KvDBEditAdicional2->text());
    f.cobranca.cep =
        shared::ApenasNumeros(KvDBEditCEPCobr->text()).isEmpty() ? QString() : KvDBEditCEPCobr->text();
    f.cobranca.tipo = cbTipoEnderecoCobr->currentText();
    f.cobranca.logradouro = KvDBEditLogradCobr->text();
    f.cobranca.numero = KvDBEditNumeroCobr->text();
    f.cobranca.complemento = KvDBEditComplCobr->text();
    f.cobranca.bairro = KvDBEditBairroCobr->text();
    f.cobranca.uf = ComboBoxUFCobr->currentText();
    f.cobranca.idCidade = dblCIDADE_SIS_COBR->currentData().toInt();
}

// The grid always has a current row while it holds any: `atual` (the row just added), else the one that
// was current.
void TFormCadFornecedores::mostraEnderecos(int atual)
{
    // Read before the rows are removed, because an emptied table has no current row and would
    // answer -1.
    const int anterior = dbgEndAdicionais->currentRow();
    dbgEndAdicionais->setRowCount(0);
    for (const auto &e : CDSFORNECEDOR.entregas()) {
        const int n = dbgEndAdicionais->rowCount();
        dbgEndAdicionais->insertRow(n);
        const QStringList c = {e.cep, e.numero, e.logradouro, e.bairro, e.cidade, e.uf, e.complemento};
        for (int i = 0; i < c.size(); ++i)
            dbgEndAdicionais->setItem(n, i, new QTableWidgetItem(c[i]));
    }
    // With three rows and the last one deleted, `anterior` is 2 and two rows remain, so the clamp
    // gives row 1. On the first fill `anterior` is -1 and the clamp gives row 0. An empty grid is
    // skipped, as the upper limit would be -1, below the lower one, which std::clamp does not
    // allow.
    if (const int linhas = dbgEndAdicionais->rowCount(); linhas > 0)
        dbgEndAdicionais->setCurrentCell(std::clamp(atual >= 0 ? atual : anterior, 0, linhas - 1), 0);
    ajustaBotoesEndereco();
}

// Changing and excluding need a row. The billing address can be excluded when the record holds a
// CEP or a stored address key; the record is consulted here, not the edits.
void TFormCadFornecedores::ajustaBotoesEndereco()
{
    const bool temLinhas = dbgEndAdicionais->rowCount() > 0;
    btnAlterarEndereco->setEnabled(temLinhas);
    btnExcluirEndereco->setEnabled(temLinhas);
    BitBtnEnderecoCobr_Excluir->setEnabled(!CDSFORNECEDOR.cobranca.cep.isEmpty() ||
                                           CDSFORNECEDOR.cobranca.idEndCmpl > 0);
}

// Grid rows count visible vehicles only, so a row number is not an index into `veiculos`. With
// three vehicles and the second marked deleted, grid row 1 shows veiculos[2]; going from row to
// vehicle has to pass through VeiculosVisiveis. The signals are blocked because QTableWidget
// reports every setItem as a cell change, as if the user had typed it.
void TFormCadFornecedores::mostraVeiculos()
{
    const QSignalBlocker bloqueio(DBGridVeiculos);
    DBGridVeiculos->setRowCount(0);
    for (size_t i : VeiculosVisiveis(CDSFORNECEDOR)) {
        const auto &v = CDSFORNECEDOR.veiculos[i];
        const int n = DBGridVeiculos->rowCount();
        DBGridVeiculos->insertRow(n);
        const QStringList c = {v.placa, v.uf, v.antt, v.identificacao};
        for (int j = 0; j < c.size(); ++j) {
            // The lock depends on the text alone: once a plate is filled in, a redraw makes it
            // read-only even if the vehicle has not been saved yet. A row with an empty plate
            // stays open for typing.
            auto *item = new QTableWidgetItem(c[j]);
            // A stored plate is never edited.
            if (j == 0 && !v.placa.isEmpty())
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGridVeiculos->setItem(n, j, item);
        }
    }
    const bool temLinhas = DBGridVeiculos->rowCount() > 0;
    btnAlterarVeiculo->setEnabled(temLinhas);
    btnExcluirVeiculo->setEnabled(temLinhas);
}

// Draws one row per entry of `codigos`, in the same order, with none left out. btnGravarMassaClick
// relies on this when it uses grid rows as indices, so sorting or filtering the grid alone would
// mark the wrong products.
void TFormCadFornecedores::mostraCodigos()
{
    const QSignalBlocker bloqueio(DBGridParametrizacao);
    DBGridParametrizacao->setRowCount(0);
    for (const auto &c : CDSFORNECEDOR.codigos) {
        const int n = DBGridParametrizacao->rowCount();
        DBGridParametrizacao->insertRow(n);
        const auto t = [&c](const char *col) { return c.tributos.value(QLatin1String(col)).toString(); };
        // The rates with two decimals ("7,60"); an empty rate stays empty.
        const auto taxa = [&c](const char *col) {
            const QVariant v = c.tributos.value(QLatin1String(col));
            return v.isNull() || v.toString().trimmed().isEmpty()
                       ? QString()
                       : shared::FormataMoeda(false, platform::Currency::fromDouble(v.toDouble()));
        };
        // The position in this list is the grid column, so a cell added or moved must match the
        // headers. Column 2, the supplier's product code, is the one left editable below; moving
        // it means changing that test too.
        const QStringList cel = {QString::number(c.idIdentificador),
                                 c.descricao,
                                 c.codigo,
                                 t("UNI_MEDIDA"),
                                 t("CST"),
                                 t("CSOSN"),
                                 taxa("COFINS"),
                                 t("CST_COFINS"),
                                 taxa("PIS"),
                                 t("CST_PIS"),
                                 taxa("ALIQ_ICMS"),
                                 taxa("MVA"),
                                 t("CFOP"),
                                 taxa("IPI"),
                                 t("CST_IPI")};
        for (int j = 0; j < cel.size(); ++j) {
            auto *item = new QTableWidgetItem(cel[j]);
            if (j != 2)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGridParametrizacao->setItem(n, j, item);
        }
    }
    // Codes are tied to the supplier's key, so none can be included before the first save.
    btnIncluirParam->setEnabled(!CDSFORNECEDOR.novo());
    btnAlterarParam->setEnabled(!CDSFORNECEDOR.codigos.empty());
    btnExcluirParam->setEnabled(!CDSFORNECEDOR.codigos.empty());
}

// Saves, then decides by record and origin what comes next. A refused check or a failed write
// returns with the window open and the typed data in place. A new supplier closes the window
// whichever button was pressed; a stored one closes on OK or when there is no list, and otherwise
// gives way to its neighbour without a success message.
void TFormCadFornecedores::BitBtnOKClick(Origem origem)
{
    daTela();
    // Must be read before the save: on success GravaFornecedor gives the record its key and it
    // would no longer count as new.
    const bool novo = CDSFORNECEDOR.novo();
    auto ctx = ContextoChecagemDoSistema(m_conexao, interacao);
    if (const auto falha = ValidaCadastroFornecedor(CDSFORNECEDOR, ctx)) {
        // A refused rename puts the loaded name back in the record, so the edit is refreshed to
        // match; otherwise the next daTela would bring the refused name back.
        KvDBEditNome->setText(CDSFORNECEDOR.texto(QStringLiteral("NOME")));
        if (!falha->mensagem.isEmpty())
            shared::MostraMensagem(falha->mensagem, falha->tipo);
        // `foco` is an object name, so it is found only if the control was named with the same
        // text. Renaming a control silently loses the focus move.
        if (auto *w = findChild<QWidget *>(falha->foco))
            w->setFocus();
        return;
    }
    const auto r = GravaFornecedor(
        CDSFORNECEDOR,
        {&m_conexao, qint16(shared::CodigoFuncionarioLogado), shared::VersaoBuildAtual(), {}, {}});
    if (!r.gravou) {
        for (const QString &m : r.mensagens)
            shared::MostraMensagem(m, MessageKind::Information);
        return;
    }
    if (novo) {
        // The new key is left in iid_fornecedor for the caller, together with Accepted. Saving a
        // stored supplier ends with Rejected further down, so a caller may read Accepted as "a
        // supplier was created" but not Rejected as "nothing was saved".
        iid_fornecedor = r.id;
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        done(QDialog::Accepted);
        return;
    }
    if (origem == Origem::OK || !CDSBROWSE_FORNEC) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
        done(QDialog::Rejected);
        return;
    }
    // The list moves only after a successful save. Its new position gives the next Tag, from which
    // the form is loaded again.
    if (origem == Origem::Anterior)
        CDSBROWSE_FORNEC->prior();
    else
        CDSBROWSE_FORNEC->next();
    Tag = CDSBROWSE_FORNEC->fieldByName(QStringLiteral("ID_FORNEC")).asInteger();
    // Loading a stored supplier puts the focus on BitBtnCancelar, so the pressed button gets it
    // back afterwards and can be pressed repeatedly to walk the list.
    CarregaFornecedor();
    (origem == Origem::Anterior ? BitBtnAnterior : BitBtnProximo)->setFocus();
}

// Copies what is on screen, including changes not yet saved to the supplier. The messages come
// back in the result, while questions go through `interacao`.
void TFormCadFornecedores::BitBtnClienteClick()
{
    daTela();
    const auto r = CopiaFornecedorEmCliente(m_conexao, CDSFORNECEDOR, *interacao);
    if (!r.mensagem.isEmpty())
        shared::MostraMensagem(r.mensagem, r.tipo);
}

// Fills the record from an outside query on the document. daTela runs first because paraTela
// redraws every field at the end, and typed values not yet in the record would be lost. Without a
// document in the result the form is not redrawn.
void TFormCadFornecedores::sbSelvonClick()
{
    daTela();
    TPedidoDadosPagos pedido;
    pedido.documento = KvDBEditCNPJ->text();
    pedido.tag = Tag;
    pedido.tipo = QStringLiteral("Fornecedor");
    pedido.observacao = CDSFORNECEDOR.texto(QStringLiteral("OBSERVACAO"));
    pedido.confirmaSobrescrita = [this] {
        return interacao->pergunta(QStringLiteral("Sobrescrever os dados atuais?"),
                                   QStringLiteral("Alteração de cadastro"), false);
    };
    // The returned columns go into the record, not the controls. The state is taken only along
    // with a known city: the city list is filtered by state, so changing one without the other
    // could leave a city that its list does not contain.
    pedido.aoUtilizar = [this](const TUsoVerikon &uso) {
        for (auto it = uso.colunas.begin(); it != uso.colunas.end(); ++it)
            CDSFORNECEDOR.define(it.key(), it.value());
        if (uso.idCidade > 0)
            CDSFORNECEDOR.uf = uso.uf;
    };
    pedido.executa = [this](QDialog &d) { return executa(d); };
    const auto documento = ConsultaDadosPagos(m_conexao, this, pedido);
    if (!documento)
        return;
    CDSFORNECEDOR.define(QStringLiteral("CNPJ"), *documento);
    paraTela();
    KvDBEditContato->setFocus();
}

// Applies one value to one field of the selected product codes. The selection is turned into marks
// on the record, which AplicaAlteracaoEmMassa receives. selectedRows returns only rows selected
// across all columns, so a single selected cell does not count.
void TFormCadFornecedores::btnGravarMassaClick()
{
    const auto selecionadas = DBGridParametrizacao->selectionModel()->selectedRows();
    // Old marks are cleared first, or rows chosen for an earlier change would be altered again.
    for (auto &c : CDSFORNECEDOR.codigos)
        c.marcado = false;
    for (const auto &i : selecionadas)
        if (i.row() < int(CDSFORNECEDOR.codigos.size()))
            CDSFORNECEDOR.codigos[size_t(i.row())].marcado = true;
    // The value of the input the chosen field shows.
    QString valor = edtNovoValor->text();
    // isHidden tells whether the input itself was hidden, whatever the state of the page around
    // it, which isVisible would mix in. The list comes first and gives its stored data, then the
    // combo box with its text, and the plain edit is used when both are hidden.
    if (!dblNovoValor->isHidden())
        valor = dblNovoValor->currentData().toString();
    else if (!cbNovoValor->isHidden())
        valor = cbNovoValor->currentText();
    const auto r = AplicaAlteracaoEmMassa(m_conexao, CDSFORNECEDOR.id, CDSFORNECEDOR.codigos,
                                          cbCampoMassa->currentText(), valor);
    shared::MostraMensagem(r.mensagem, r.tipo);
    // A refusal that names a control returns before the redraw, so the selected rows stay selected
    // and the value can be corrected and applied again.
    if (!r.ok && !r.foco.isEmpty()) {
        if (auto *w = findChild<QWidget *>(r.foco))
            w->setFocus();
        return;
    }
    mostraCodigos();
    // The redraw removed all rows and their selection with them. NoUpdate makes the first row
    // current without selecting it, so the next mass change starts from an explicit choice.
    if (r.ok && DBGridParametrizacao->rowCount() > 0)
        DBGridParametrizacao->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

// Has to run before anyone opens the window by name or copies a customer to a supplier. The
// customer form reaches this module through the function stored here, the counterpart of
// BitBtnClienteClick. A form created through the registry gets its connection from
// ConexaoOuPrincipal and takes the given owner as parent.
void InstalaCadastroFornecedores()
{
    TFormCadClientes::CopiaParaFornecedor =
        [](platform::db::Connection &conexao, const TCadastroCliente &cliente, TInteracaoCliente &interacao) {
            const auto r = CopiaClienteEmFornecedor(conexao, cliente, interacao);
            if (!r.mensagem.isEmpty())
                shared::MostraMensagem(r.mensagem, r.tipo);
        };
    shared::RegistraFormulario(QStringLiteral("TFormCadFornecedores"), [](QWidget *dono) -> QWidget * {
        return new TFormCadFornecedores(shared::ConexaoOuPrincipal(nullptr), dono);
    });
}

} // namespace tavil::backoffice
