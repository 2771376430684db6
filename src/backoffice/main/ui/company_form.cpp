/*
 * Edits and saves the issuing company's registration. The constructor builds the pages and wires
 * the checks, and the first show runs FormShow, which copies the stored record into the boxes and
 * m_logo. OK collects them through Dados(), has ConfereEmitente check the copy, and then either
 * moves the focus to the failing field through Controle or stores the record and closes. State,
 * postal code and city are tied: the city list holds one state's cities, so the state is set and
 * the list refilled before a city is selected.
 */
#include "backoffice/main/ui/company_form.h"

#include "backoffice/main/ui/backup_dialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/ui/combo_search.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/database_restore.h"
#include "shared/routines/errors/exception_handler.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/taxes/ibpt.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

namespace {

// The text ends with a separator, so the split leaves an empty last entry; FormShow relies on it
// to start a new company with a blank type.
const QStringList &tiposLogradouro()
{
    static const QStringList tipos =
        QStringLiteral("Outros|Aeroporto|Alameda|Área|Avenida|Caixa Postal|Campo|Chácara|Colonia|"
                       "Condomínio|Conjunto|Distrito|Esplanada|Estação|Estrada|Favela|Fazenda|Feira|"
                       "Jardim|Ladeira|Lago|Lagoa|Largo|Loteamento|Morro|Núcleo|Parque|Passarela|"
                       "Pátio|Praça|Quadra|Recanto|Residencial|Rodovia|Rua|Servidão|Setor|Sítio|"
                       "Travessa|Trecho|Trevo|Vale|Vereda|Via|Viaduto|Viela|Vila|")
            .split(QLatin1Char('|'));
    return tipos;
}

// The length limit also holds for text set by code, not just for typing. The parent owns the box.
QLineEdit *edit(const char *nome, int tamanho, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

// The pattern accepts an empty box. It filters what is typed; text set by code, such as a
// formatted telephone or CNPJ with its signs, still goes in.
void somenteDigitos(QLineEdit *e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

void mensagem(const QString &texto, platform::MessageKind tipo = platform::MessageKind::Information)
{
    shared::MostraMensagem(texto, tipo);
}

} // namespace

// Builds and connects the controls; the company's data is read later, by FormShow.
TFormCadEmitente::TFormCadEmitente(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadEmitente"));
    setWindowTitle(QStringLiteral("Dados do Emitente"));
    PageControl = new QTabWidget(this);
    auto *principal = new QWidget;
    principal->setObjectName(QStringLiteral("TabSheetPrincipal"));
    auto *logo = new QWidget;
    logo->setObjectName(QStringLiteral("TabSheetLogo"));
    auto *st = new QWidget;
    st->setObjectName(QStringLiteral("TabSheetST"));
    // The main page scrolls inside the window, so the form fits a 768-pixel screen.
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("ScrollPrincipal"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(principal);
    // The order of these addTab calls matters, because other methods address the pages by number:
    // 0 for the main data, 2 for the state registrations and 3 for the brackets.
    PageControl->addTab(rolagem, QStringLiteral("Dados Principais"));
    PageControl->addTab(logo, QStringLiteral("Logomarca"));
    PageControl->addTab(st, QStringLiteral("Inscrição Tributária - Substituição Tributária"));
    TabSheetFaixas = new QWidget;
    TabSheetFaixas->setObjectName(QStringLiteral("TabSheetFaixas"));
    PageControl->addTab(TabSheetFaixas, QStringLiteral("Faixas de enquadramento"));
    // Hidden until FormShow has read that the tax-rule service is in use.
    PageControl->setTabVisible(3, false);

    DBEditNOME = edit("DBEditNOME", 60, principal);
    DBEditNOME_FANTA = edit("DBEditNOME_FANTA", 40, principal);
    DBEditCONTATO = edit("DBEditCONTATO", 40, principal);
    DBEditEND_CEP = edit("DBEditEND_CEP", 9, principal);
    // With this mask text() of an empty box is still "-", so the other methods test the digits and
    // not the text.
    DBEditEND_CEP->setInputMask(QStringLiteral("99999-999;_"));
    DBEditEND_LOGRAD = edit("DBEditEND_LOGRAD", 40, principal);
    DBEditEND_NUMERO = edit("DBEditEND_NUMERO", 5, principal);
    DBEditEND_COMPLE = edit("DBEditEND_COMPLE", 15, principal);
    DBEditEND_BAIRRO = edit("DBEditEND_BAIRRO", 35, principal);
    DBEditDDD_COMER = edit("DBEditDDD_COMER", 2, principal);
    DBEditFONE_COMER = edit("DBEditFONE_COMER", 13, principal);
    DBEditDDD_FAX = edit("DBEditDDD_FAX", 2, principal);
    DBEditFONE_FAX = edit("DBEditFONE_FAX", 13, principal);
    DBEditDDD_CELUL = edit("DBEditDDD_CELUL", 2, principal);
    DBEditFONE_CELUL = edit("DBEditFONE_CELUL", 13, principal);
    DBEditCNPJ = edit("DBEditCNPJ", 18, principal);
    DBEditINSC_ESTAD = edit("DBEditINSC_ESTAD", 16, principal);
    DBEditINSC_MUNIC = edit("DBEditINSC_MUNIC", 20, principal);
    DBEditEMAIL_CONT = edit("DBEditEMAIL_CONT", 100, principal);
    DBEditSITE = edit("DBEditSITE", 50, principal);
    DBEditCNAE = edit("DBEditCNAE", 7, principal);
    for (QLineEdit *e : {DBEditDDD_COMER, DBEditFONE_COMER, DBEditDDD_FAX, DBEditFONE_FAX, DBEditDDD_CELUL,
                         DBEditFONE_CELUL, DBEditCNPJ})
        somenteDigitos(e);
    // The filter moves on from a full area code typed on the numeric keypad; see DDDKeyUp.
    for (QLineEdit *e : {DBEditDDD_COMER, DBEditDDD_FAX, DBEditDDD_CELUL})
        e->installEventFilter(this);
    // A line edit with a mask does not emit editingFinished while the mask is incomplete, so
    // leaving an empty or half-typed CEP is caught through the event filter.
    DBEditEND_CEP->installEventFilter(this);
    // textEdited is emitted for the user's typing alone, so the setText inside does not call this
    // again. setText moves the cursor to the end, so its place is saved and put back, or typing in
    // the middle would jump.
    connect(DBEditINSC_ESTAD, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = DBEditINSC_ESTAD->cursorPosition();
        DBEditINSC_ESTAD->setText(t.toUpper());
        DBEditINSC_ESTAD->setCursorPosition(cursor);
    });

    DBComboBoxEND_TIPO = new QComboBox(principal);
    DBComboBoxEND_TIPO->setObjectName(QStringLiteral("DBComboBoxEND_TIPO"));
    DBComboBoxEND_TIPO->addItems(tiposLogradouro());
    ComboBoxUF = new QComboBox(principal);
    ComboBoxUF->setObjectName(QStringLiteral("ComboBoxUF"));
    // The blank entry at index 0 is where the lookups land when a state is not found.
    ComboBoxUF->addItem(QString());
    ComboBoxUF->addItems(EstadosEmitente());
    ComboBoxUF->addItem(QStringLiteral("EX"));
    dblCIDADE_SIS = new QComboBox(principal);
    platform::ui::EspacoNaBuscaDoCombo(dblCIDADE_SIS); // "São Paulo" typed whole
    dblCIDADE_SIS->setObjectName(QStringLiteral("dblCIDADE_SIS"));
    dblRAMO_SIS = new QComboBox(principal);
    dblRAMO_SIS->setObjectName(QStringLiteral("dblRAMO_SIS"));

    DBRadioGroupSIMPLES = new QGroupBox(QStringLiteral("Optante Simples Nacional:"), principal);
    DBRadioGroupSIMPLES->setObjectName(QStringLiteral("DBRadioGroupSIMPLES"));
    RadioSimplesSim = new QRadioButton(QStringLiteral("Sim"), DBRadioGroupSIMPLES);
    RadioSimplesNao = new QRadioButton(QStringLiteral("Não"), DBRadioGroupSIMPLES);
    m_simples = new QButtonGroup(this);
    // Neither button starts checked, and a group without a checked button answers -1, which the
    // form treats as not informed.
    m_simples->addButton(RadioSimplesSim, 0);
    m_simples->addButton(RadioSimplesNao, 1);
    auto *linhaSimples = new QHBoxLayout(DBRadioGroupSIMPLES);
    linhaSimples->addWidget(RadioSimplesSim);
    linhaSimples->addWidget(RadioSimplesNao);
    RadioGroupCRT = new QGroupBox(QStringLiteral("Código do Regime Tributário"), principal);
    RadioGroupCRT->setObjectName(QStringLiteral("RadioGroupCRT"));
    RadioCRTNormal = new QRadioButton(QStringLiteral("Normal"), RadioGroupCRT);
    RadioCRTExcedido = new QRadioButton(QStringLiteral("Excedido o sublimite do estado"), RadioGroupCRT);
    m_crt = new QButtonGroup(this);
    // These ids leave the form in Dados() as the regime: 0 for normal, 1 for exceeded, -1 for
    // none.
    m_crt->addButton(RadioCRTNormal, 0);
    m_crt->addButton(RadioCRTExcedido, 1);
    auto *linhaCrt = new QHBoxLayout(RadioGroupCRT);
    linhaCrt->addWidget(RadioCRTNormal);
    linhaCrt->addWidget(RadioCRTExcedido);
    RadioGroupCRT->setEnabled(false);
    // idClicked answers to clicks and not to setChecked, so FormShow calls this handler itself
    // after loading.
    connect(m_simples, &QButtonGroup::idClicked, this, [this](int) { DBRadioGroupSIMPLESClick(); });

    shared::TFormImagens imagens;
    // The image holder is a local captured by reference, so this helper is usable just within the
    // constructor.
    const auto busca = [&imagens, principal](const char *nome, const QString &dica) {
        auto *b = new QToolButton(principal);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setIcon(imagens.Glifo(QStringLiteral("BitBtnInternet")));
        return b;
    };
    SpeedButtonCEP = busca("SpeedButtonCEP", QStringLiteral("Buscar CEP"));
    SpeedButtonCNAE = busca("SpeedButtonCNAE", QStringLiteral("Buscar CNAE"));
    spdbtnCNPJ_CPF = busca("spdbtnCNPJ_CPF", QStringLiteral("Copiar dados no site da Receita Federal"));
    connect(spdbtnCNPJ_CPF, &QToolButton::clicked, this, &TFormCadEmitente::spdbtnCNPJ_CPFClick);
    connect(SpeedButtonCEP, &QToolButton::clicked, this,
            [this] { shared::AbreURL(sEnderecoBuscaCEP, true); });
    connect(SpeedButtonCNAE, &QToolButton::clicked, this,
            [this] { shared::AbreURL(sEnderecoBuscaCNAE, true); });

    // Puts two or three controls on one row. The middle one takes the spare width and may be null,
    // as in the CEP row, which has a box and a button.
    const auto par = [principal](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *w = new QWidget(principal);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        if (b)
            l->addWidget(b, 1);
        if (c)
            l->addWidget(c);
        return w;
    };
    DBEditDDD_COMER->setFixedWidth(36);
    DBEditDDD_FAX->setFixedWidth(36);
    DBEditDDD_CELUL->setFixedWidth(36);
    auto *form = new QFormLayout(principal);
    form->addRow(QStringLiteral("Razão Social:"), DBEditNOME);
    form->addRow(QStringLiteral("Nome Fantasia:"), DBEditNOME_FANTA);
    form->addRow(QStringLiteral("Responsável:"), DBEditCONTATO);
    form->addRow(QStringLiteral("CEP:"), par(DBEditEND_CEP, nullptr, SpeedButtonCEP));
    form->addRow(QStringLiteral("Tipo:"), DBComboBoxEND_TIPO);
    form->addRow(QStringLiteral("Logradouro:"), DBEditEND_LOGRAD);
    form->addRow(QStringLiteral("Número:"),
                 par(DBEditEND_NUMERO, new QLabel(QStringLiteral("Complemento:")), DBEditEND_COMPLE));
    form->addRow(QStringLiteral("Bairro:"), DBEditEND_BAIRRO);
    // the city's box takes the row's width: a city's name is never cut
    QWidget *linhaUF = par(ComboBoxUF, new QLabel(QStringLiteral("Município:")), dblCIDADE_SIS);
    // par gave the stretch to position 1, here the label, so it is moved to position 2, the city's
    // box.
    if (auto *l = qobject_cast<QHBoxLayout *>(linhaUF->layout())) {
        l->setStretch(1, 0);
        l->setStretch(2, 1);
    }
    form->addRow(QStringLiteral("UF:"), linhaUF);
    form->addRow(QStringLiteral("Telefone:"), par(DBEditDDD_COMER, DBEditFONE_COMER));
    form->addRow(QStringLiteral("Fax:"), par(DBEditDDD_FAX, DBEditFONE_FAX));
    form->addRow(QStringLiteral("Celular/0800:"), par(DBEditDDD_CELUL, DBEditFONE_CELUL));
    form->addRow(QStringLiteral("CNPJ/CPF:"), par(DBEditCNPJ, nullptr, spdbtnCNPJ_CPF));
    form->addRow(QStringLiteral("IE/RG:"), DBEditINSC_ESTAD);
    form->addRow(QStringLiteral("Insc. Municipal:"), DBEditINSC_MUNIC);
    form->addRow(QStringLiteral("e-mail:"), DBEditEMAIL_CONT);
    form->addRow(QStringLiteral("Site:"), DBEditSITE);
    form->addRow(QStringLiteral("Ramo Atividade:"), dblRAMO_SIS);
    form->addRow(QStringLiteral("CNAE:"), par(DBEditCNAE, nullptr, SpeedButtonCNAE));
    form->addRow(DBRadioGroupSIMPLES);
    form->addRow(RadioGroupCRT);
    // Tab follows the rows as they are seen, the combo boxes included.
    const QList<QWidget *> ordem = {
        DBEditNOME,         DBEditNOME_FANTA, DBEditCONTATO,    DBEditEND_CEP,    SpeedButtonCEP,
        DBComboBoxEND_TIPO, DBEditEND_LOGRAD, DBEditEND_NUMERO, DBEditEND_COMPLE, DBEditEND_BAIRRO,
        ComboBoxUF,         dblCIDADE_SIS,    DBEditDDD_COMER,  DBEditFONE_COMER, DBEditDDD_FAX,
        DBEditFONE_FAX,     DBEditDDD_CELUL,  DBEditFONE_CELUL, DBEditCNPJ,       DBEditINSC_ESTAD,
        DBEditINSC_MUNIC,   DBEditEMAIL_CONT, DBEditSITE,       dblRAMO_SIS,      DBEditCNAE,
        SpeedButtonCNAE,    RadioSimplesSim,  RadioSimplesNao,  RadioCRTNormal,   RadioCRTExcedido};
    // Each call links one control to the next, so the list must be in visual order and a new box
    // has to be put in at its place.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));

    // The logo: the record-photo frame, opened by its menu.
    auto *layoutLogo = new QVBoxLayout(logo);
    FrFoto1 = new shared::TFrFoto(logo);
    FrFoto1->setObjectName(QStringLiteral("FrFoto1"));
    FrFoto1->setFixedSize(228, 120);
    FrFoto1->icodigo = 0;
    layoutLogo->addWidget(FrFoto1);
    layoutLogo->addWidget(new QLabel(
        QStringLiteral("O tamanho ideal para a imagem não perder qualidade é: 114 X 58 pixels (30 X 15 mm)"),
        logo));
    layoutLogo->addStretch();
    // The frame's own items do their work; the form then takes the picture the frame shows.
    disconnect(FrFoto1->ProcurarFoto, &QAction::triggered, nullptr, nullptr);
    // Removes whatever was connected to the item before; the form's own method calls the frame's
    // and would otherwise make it run twice.
    disconnect(FrFoto1->Limparfoto, &QAction::triggered, nullptr, nullptr);
    connect(FrFoto1->ProcurarFoto, &QAction::triggered, this, &TFormCadEmitente::FrFoto1ProcurarFotoClick);
    connect(FrFoto1->Limparfoto, &QAction::triggered, this, &TFormCadEmitente::FrFoto1LimparfotoClick);
    // This item keeps its earlier connection, which runs first because Qt calls slots in the order
    // they were connected; the form then takes the result.
    connect(FrFoto1->Capturarfoto, &QAction::triggered, this, [this] { tomaLogoDoQuadro(); });
    // Kept as a replaceable function; an empty one makes OK skip the rates.
    AtualizaAliquotas = [] { shared::AtualizaAliquotasIBPT(); };

    // The tax-rule service's brackets.
    auto *layoutFaixas = new QVBoxLayout(TabSheetFaixas);
    layoutFaixas->addWidget(
        new QLabel(QStringLiteral("Tabela de Faixas de Enquadramento (01/01/2018)"), TabSheetFaixas));
    layoutFaixas->addWidget(
        new QLabel(QStringLiteral("Código da Faixa - Receita Bruta em 12 meses (R$)  | "
                                  "Alíquota | IRPJ | CSLL | COFINS | PIS/Pasep | CPP | ICMS"),
                   TabSheetFaixas));
    ListBoxFaixas = new QListWidget(TabSheetFaixas);
    ListBoxFaixas->setObjectName(QStringLiteral("ListBoxFaixas"));
    layoutFaixas->addWidget(ListBoxFaixas, 1);
    RadioGroupRegimeEspecial = new QGroupBox(QStringLiteral("Regime Especial"), TabSheetFaixas);
    RadioGroupRegimeEspecial->setObjectName(QStringLiteral("RadioGroupRegimeEspecial"));
    m_regimeEspecial = new QButtonGroup(this);
    auto *linhaRegime = new QHBoxLayout(RadioGroupRegimeEspecial);
    // Pointers to the button members let the loop create them. The index is at once the caption's
    // position, the button's id and the option number that FormShow selects and Dados() returns,
    // so the three must stay in step.
    QRadioButton **opcoes[] = {&RadioRegimeNenhum, &RadioRegimeRestaurantes, &RadioRegimeAcougues,
                               &RadioRegimeCarnes};
    for (int i = 0; i < 4; ++i) {
        *opcoes[i] = new QRadioButton(OpcoesRegimeEspecial().at(i), RadioGroupRegimeEspecial);
        m_regimeEspecial->addButton(*opcoes[i], i);
        linhaRegime->addWidget(*opcoes[i]);
    }
    layoutFaixas->addWidget(RadioGroupRegimeEspecial);
    // idToggled also fires when code changes the choice, and it fires for the button being
    // released too; testing marcado leaves one refill of the brackets for each change.
    connect(m_simples, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            DBRadioGroupSIMPLESChange();
    });

    // Row i belongs to EstadosEmitente()[i]; FormShow and Dados() go by that position, so the rows
    // must not be sorted or moved.
    ValueListEditorST = new QTableWidget(EstadosEmitente().size(), 2, st);
    ValueListEditorST->setObjectName(QStringLiteral("ValueListEditorST"));
    ValueListEditorST->setHorizontalHeaderLabels({QStringLiteral("UF"), QStringLiteral("IE")});
    ValueListEditorST->horizontalHeader()->setStretchLastSection(true);
    ValueListEditorST->verticalHeader()->hide();
    for (int i = 0; i < EstadosEmitente().size(); ++i) {
        auto *nome = new QTableWidgetItem(shared::NomeEstado(EstadosEmitente()[i]));
        // Without the editable flag the state's name can't be changed, while the registration
        // beside it can.
        nome->setFlags(Qt::ItemIsEnabled);
        ValueListEditorST->setItem(i, 0, nome);
        // An empty item is created for each registration, so that later code can use item(i, 1)
        // without testing for null.
        ValueListEditorST->setItem(i, 1, new QTableWidgetItem);
    }
    auto *layoutSt = new QVBoxLayout(st);
    layoutSt->addWidget(ValueListEditorST);

    BitBtnOK = new QPushButton(imagens.Glifo(QStringLiteral("BitBtnOK")), QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnCancelar =
        new QPushButton(imagens.Glifo(QStringLiteral("BitBtnCancelar")), QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnRestaurarBackup = new QPushButton(QStringLiteral("Restaurar Backup"), this);
    BitBtnRestaurarBackup->setObjectName(QStringLiteral("BitBtnRestaurarBackup"));
    // In a QDialog an auto-default button would be pressed by Enter typed in a box; with it off,
    // keyPressEvent decides.
    for (QPushButton *b : {BitBtnOK, BitBtnCancelar, BitBtnRestaurarBackup})
        b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtnRestaurarBackup);
    botoes->addStretch();
    botoes->addWidget(BitBtnOK);
    botoes->addWidget(BitBtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(botoes);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadEmitente::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnRestaurarBackup, &QPushButton::clicked, this,
            &TFormCadEmitente::BitBtnRestaurarBackupClick);
    connect(DBEditCNPJ, &QLineEdit::editingFinished, this, &TFormCadEmitente::DBEditCNPJExit);
    connect(DBEditCNAE, &QLineEdit::editingFinished, this, [this] { DBEditCNAEExit(); });
    // the state is checked against the CEP on leaving its box, never while its letters are typed
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // focusChanged reports the focus changes of the whole application, so the first test keeps
        // those that leave the state's box.
        if (antes == ComboBoxUF && m_saida.trata(this, antes, agora))
            m_saida.executa([this] { ComboBoxUFExit(); });
    });
    // The box is captured by value for each connection. A blank telephone is left alone instead of
    // being formatted.
    for (QLineEdit *e : {DBEditFONE_COMER, DBEditFONE_FAX, DBEditFONE_CELUL})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (!e->text().trimmed().isEmpty())
                e->setText(shared::FormataTelefoneExibicao(e->text()));
        });
    resize(640, 700);
}

void TFormCadEmitente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window can receive this event again, for example after being hidden; loading once keeps
    // a later show from overwriting what the user typed. The flag is set first, so a show event
    // during loading does not start it again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadEmitente::carregaCidades()
{
    // The chosen id is read before clear() discards it, and selected again if the new state's list
    // has it. After a change of state it normally does not, and the box goes to the blank entry
    // with id 0.
    const int atual = dblCIDADE_SIS->currentData().toInt();
    dblCIDADE_SIS->clear();
    dblCIDADE_SIS->addItem(QString(), 0);
    // If the cities can't be read, the box keeps the blank entry and those added so far, and the
    // form goes on without a message.
    try {
        for (const auto &[id, nome] : shared::MunicipiosDaUF(m_conexao, ComboBoxUF->currentText()))
            dblCIDADE_SIS->addItem(nome.trimmed(), id);
    } catch (const std::exception &) {
    }
    selecionaCidade(atual);
}

void TFormCadEmitente::selecionaCidade(int idCidade)
{
    // findData gives -1 for an unknown city, which becomes the blank entry at index 0.
    const int indice = dblCIDADE_SIS->findData(idCidade);
    dblCIDADE_SIS->setCurrentIndex(indice >= 0 ? indice : 0);
}

// Loads in a fixed order: lists and boxes, the state, the cities of that state, the city, and then
// what depends on the Simples choice. A database failure is swallowed and leaves the remaining
// boxes as they were.
void TFormCadEmitente::FormShow()
{
    dblRAMO_SIS->clear();
    dblRAMO_SIS->addItem(QString(), 0);
    // Both values are declared outside the try because they are used after the city list and the
    // regime group are ready.
    int idCidade = 0;
    QString crt;
    try {
        for (const auto &[id, ramo] : RamosAtividade(m_conexao))
            dblRAMO_SIS->addItem(ramo, id);

        const std::optional<DadosEmitente> emitente = LeEmitente(m_conexao);
        // Restoring a backup is offered while no company is registered.
        BitBtnRestaurarBackup->setVisible(!emitente);
        if (emitente) {
            const DadosEmitente &e = *emitente;
            DBEditNOME->setText(e.nome);
            DBEditNOME_FANTA->setText(e.fantasia);
            DBEditCONTATO->setText(e.contato);
            DBEditEND_CEP->setText(e.cep);
            // findText gives -1 for a type outside the list, and qMax turns it into 0, the entry
            // "Outros". The same guard serves the activity and state boxes, whose index 0 is
            // blank.
            DBComboBoxEND_TIPO->setCurrentIndex(qMax(0, DBComboBoxEND_TIPO->findText(e.tipo)));
            DBEditEND_LOGRAD->setText(e.logradouro);
            DBEditEND_NUMERO->setText(e.numero);
            DBEditEND_COMPLE->setText(e.complemento);
            DBEditEND_BAIRRO->setText(e.bairro);
            DBEditDDD_COMER->setText(e.ddd);
            DBEditFONE_COMER->setText(e.fone);
            DBEditDDD_FAX->setText(e.dddFax);
            DBEditFONE_FAX->setText(e.foneFax);
            DBEditDDD_CELUL->setText(e.dddCelular);
            DBEditFONE_CELUL->setText(e.foneCelular);
            DBEditCNPJ->setText(e.cnpj);
            DBEditINSC_ESTAD->setText(e.inscricaoEstadual);
            DBEditINSC_MUNIC->setText(e.inscricaoMunicipal);
            DBEditEMAIL_CONT->setText(e.email);
            DBEditSITE->setText(e.site);
            DBEditCNAE->setText(e.cnae);
            dblRAMO_SIS->setCurrentIndex(qMax(0, dblRAMO_SIS->findData(e.idRamo)));
            // A stored value other than "S" or "N" checks neither button.
            if (e.simples == QLatin1String("S"))
                RadioSimplesSim->setChecked(true);
            else if (e.simples == QLatin1String("N"))
                RadioSimplesNao->setChecked(true);
            // The city can't be selected yet, since its box has no cities for the state until
            // carregaCidades runs; the id waits until then.
            idCidade = e.idCidade;
            ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(e.uf)));
            m_logo = e.logo;
            // A state with no stored registration gets an empty cell.
            for (int i = 0; i < EstadosEmitente().size(); ++i)
                ValueListEditorST->item(i, 1)->setText(e.inscricoesST.value(EstadosEmitente()[i]));
        } else {
            // The last entry is the empty one, so a new company has no address type until the user
            // picks one.
            DBComboBoxEND_TIPO->setCurrentIndex(DBComboBoxEND_TIPO->count() - 1);
        }
        crt = RegimeGravadoEmitente(m_conexao);
    } catch (const std::exception &) {
    }
    carregaCidades();
    // Has to follow carregaCidades, or the stored city would be looked up in a list that does not
    // hold it.
    selecionaCidade(idCidade);
    mostraLogo();
    DBRadioGroupSIMPLESClick();
    // A Simples company with "1" stored gets the first option, and one with another value the
    // second. For other companies the group stays disabled with nothing checked.
    if (RadioSimplesSim->isChecked())
        (crt == QLatin1String("1") ? RadioCRTNormal : RadioCRTExcedido)->setChecked(true);
    // The tax-rule service's bracket and special regime.
    try {
        // Read in its own try, so a failure with these parameters does not disturb the company
        // already shown. The value is kept in a member because Dados() reports it again.
        sUsuario_IMendes = shared::LeParametro(m_conexao, QStringLiteral("IMENDES")).trimmed();
        PageControl->setTabVisible(3, sUsuario_IMendes == QLatin1String("S"));
        if (sUsuario_IMendes == QLatin1String("S")) {
            // Filling clears the current row, so it comes before the stored bracket is selected.
            // The list and IndiceFaixa are given the same Simples answer, so the row number fits
            // the list shown.
            preencheFaixas();
            ListBoxFaixas->setCurrentRow(
                IndiceFaixa(RadioSimplesSim->isChecked(),
                            shared::LeParametro(m_conexao, QStringLiteral("IMENDES_COD_FAIXA"))));
            // These two special regimes are shown when the loaded state is SP and hidden for the
            // others.
            const bool sp = ComboBoxUF->currentText() == QLatin1String("SP");
            RadioRegimeAcougues->setVisible(sp);
            RadioRegimeCarnes->setVisible(sp);
            const int opcao = OpcaoRegimeEspecial(
                shared::LeParametro(m_conexao, QStringLiteral("IMENDES_REGIME_ESPECIAL")));
            // A negative option means no known regime is stored, and no button is checked.
            if (opcao >= 0)
                m_regimeEspecial->button(opcao)->setChecked(true);
        }
    } catch (const std::exception &) {
    }
    // Filling the form may have left another page or control current, so the first page and box
    // are chosen last.
    PageControl->setCurrentIndex(0);
    DBEditNOME->setFocus();
}

// Simples and other companies have different brackets, so a row number from one list has no
// meaning in the other and no row is left current.
void TFormCadEmitente::preencheFaixas()
{
    ListBoxFaixas->clear();
    ListBoxFaixas->addItems(FaixasEnquadramento(RadioSimplesSim->isChecked()));
    ListBoxFaixas->setCurrentRow(-1);
}

// A change of the option drops the chosen bracket; Dados() then returns an empty one until the
// user selects again.
void TFormCadEmitente::DBRadioGroupSIMPLESChange()
{
    preencheFaixas();
}

// m_logo is not written here, so Dados() still returns the stored bytes when the frame had to be
// emptied.
void TFormCadEmitente::mostraLogo()
{
    // A stored logo the frame can't show stays as it was stored until another is chosen.
    try {
        FrFoto1->Carregafoto(m_logo);
    } catch (const std::exception &) {
        FrFoto1->Carregafoto(QByteArray());
    }
}

// A capture that leaves the frame without a picture keeps the previous logo.
void TFormCadEmitente::tomaLogoDoQuadro()
{
    if (FrFoto1->temFoto())
        m_logo = FrFoto1->foto();
}

void TFormCadEmitente::FrFoto1ProcurarFotoClick()
{
    // The picture is compared before and after, because a cancelled or refused choice is seen just
    // by its staying the same. With a stored logo that could not be shown, the frame is empty both
    // times and m_logo survives.
    const QByteArray antes = FrFoto1->foto();
    // When set, this function replaces the frame's own file chooser; an empty path means the
    // choice was cancelled.
    if (EscolheFoto) {
        const QString arquivo = EscolheFoto();
        if (arquivo.isEmpty())
            return;
        FrFoto1->ProcurarFotoClick(arquivo);
    } else {
        FrFoto1->ProcurarFotoClick();
    }
    // a refused file leaves the picture as it was; a picture that could not be taken in is cleared
    if (FrFoto1->foto() != antes)
        m_logo = FrFoto1->foto();
}

void TFormCadEmitente::FrFoto1LimparfotoClick()
{
    FrFoto1->LimparfotoClick();
    // The logo is dropped when the frame did end up empty; if it still holds a picture, the logo
    // stays too.
    if (!FrFoto1->temFoto())
        m_logo.clear();
}

void TFormCadEmitente::DBRadioGroupSIMPLESClick()
{
    // The regime applies to Simples companies. Changing to "Não" disables the group without
    // unchecking it, so a choice made earlier is there again on going back to "Sim".
    RadioGroupCRT->setEnabled(RadioSimplesSim->isChecked());
    // The default is set just when nothing is checked, so an existing choice is not overwritten.
    if (RadioGroupCRT->isEnabled() && m_crt->checkedId() < 0)
        RadioCRTNormal->setChecked(true);
}

void TFormCadEmitente::DBEditCNPJExit()
{
    // Signs are removed first, so a number already masked is checked like a bare one. An empty box
    // passes without a message.
    const QString digitos = shared::ApenasNumeros(DBEditCNPJ->text());
    if (digitos.isEmpty())
        return;
    // A wrong number is reported but stays in the box, and the focus is not brought back.
    if (!shared::ValidaCnpjCpf(digitos)) {
        mensagem(QStringLiteral("CNPJ/CPF incorreto."));
        return;
    }
    // A CNPJ has 14 digits and its mask adds two dots, a slash and a hyphen: 18 characters,
    // exactly the box's limit.
    DBEditCNPJ->setText(shared::MascaraCnpjCpf(digitos));
}

// An empty box passes and so do 7 digits; "4711", with 4, gives the message, takes the focus back
// and returns false.
bool TFormCadEmitente::DBEditCNAEExit()
{
    const QString digitos = shared::ApenasNumeros(DBEditCNAE->text().trimmed());
    if (!digitos.isEmpty() && digitos.size() < 7) {
        mensagem(QStringLiteral("Este campo deve ser preenchido com 7 dígitos numéricos"));
        DBEditCNAE->setFocus();
        return false;
    }
    return true;
}

void TFormCadEmitente::ComboBoxUFExit()
{
    const QString uf = ComboBoxUF->currentText();
    const QString cep = DBEditEND_CEP->text();
    // The check needs both a state and at least one digit of the CEP. With a São Paulo CEP and
    // "RJ" chosen, the message appears and the box returns to SP; a state not found in the list
    // leaves the blank entry.
    if (!uf.isEmpty() && !shared::ApenasNumeros(cep).isEmpty() && !shared::CepPertenceUF(cep, uf)) {
        mensagem(QStringLiteral("Estado errado para o CEP: ") + cep);
        ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(shared::UfDoCep(cep))));
    }
    // Refilled even when the state was right, because the city list must follow whatever state the
    // box now has.
    carregaCidades();
}

void TFormCadEmitente::DBEditEND_CEPExit()
{
    const QString cep = DBEditEND_CEP->text();
    // An empty CEP brings the focus back here and then stops at the test below, before any lookup.
    if (shared::ApenasNumeros(cep).isEmpty()) {
        mensagem(QStringLiteral("Campo CEP deve ser preenchido."));
        DBEditEND_CEP->setFocus();
    }
    // The city comes from the postal-code history; the other address boxes stay as typed.
    shared::TEnderecoPeloCEP endereco;
    // The present city goes in with the lookup, and the city found comes back in the same field as
    // text.
    endereco.idCidade = QString::number(dblCIDADE_SIS->currentData().toInt());
    if (shared::ApenasNumeros(cep).isEmpty() || !shared::CompletaEnderecoPeloCEP(cep, endereco))
        return;
    const int idCidade = endereco.idCidade.toInt();
    QString uf;
    try {
        // If the city's state is unknown or can't be read, both boxes are left as they are.
        const std::optional<QString> ufCidade = shared::UFDaCidade(m_conexao, idCidade);
        if (!ufCidade)
            return;
        uf = *ufCidade;
    } catch (const std::exception &) {
        return;
    }
    if (!uf.isEmpty()) {
        // The state comes first, and ComboBoxUFExit refills the cities for it; selecting the city
        // before that would search the previous state's list and end on the blank entry.
        ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(uf)));
        ComboBoxUFExit();
    }
    selecionaCidade(idCidade);
}

// Copies the controls into a new record without checking or storing it. BitBtnOKClick checks and
// saves this same copy.
DadosEmitente TFormCadEmitente::Dados() const
{
    DadosEmitente d;
    d.nome = DBEditNOME->text();
    d.fantasia = DBEditNOME_FANTA->text();
    d.contato = DBEditCONTATO->text();
    // The mask's hyphen alone counts as no CEP, so an empty box gives an empty text and not "-".
    d.cep = shared::ApenasNumeros(DBEditEND_CEP->text()).isEmpty() ? QString() : DBEditEND_CEP->text();
    d.tipo = DBComboBoxEND_TIPO->currentText();
    d.logradouro = DBEditEND_LOGRAD->text();
    d.numero = DBEditEND_NUMERO->text();
    d.complemento = DBEditEND_COMPLE->text();
    d.bairro = DBEditEND_BAIRRO->text();
    // The blank entry, or none, gives 0.
    d.idCidade = dblCIDADE_SIS->currentData().toInt();
    d.ddd = DBEditDDD_COMER->text();
    d.fone = DBEditFONE_COMER->text();
    d.dddFax = DBEditDDD_FAX->text();
    d.foneFax = DBEditFONE_FAX->text();
    d.dddCelular = DBEditDDD_CELUL->text();
    d.foneCelular = DBEditFONE_CELUL->text();
    d.cnpj = DBEditCNPJ->text();
    d.inscricaoEstadual = DBEditINSC_ESTAD->text();
    d.inscricaoMunicipal = DBEditINSC_MUNIC->text();
    d.email = DBEditEMAIL_CONT->text();
    d.site = DBEditSITE->text();
    d.idRamo = dblRAMO_SIS->currentData().toInt();
    d.cnae = DBEditCNAE->text();
    // With neither button checked the answer is empty, which tells a missing answer from "N".
    d.simples = RadioSimplesSim->isChecked()   ? QStringLiteral("S")
                : RadioSimplesNao->isChecked() ? QStringLiteral("N")
                                               : QString();
    d.logo = m_logo;
    d.uf = ComboBoxUF->currentText();
    for (int i = 0; i < EstadosEmitente().size(); ++i)
        d.inscricoesST.insert(EstadosEmitente()[i], ValueListEditorST->item(i, 1)->text());
    d.regime = m_crt->checkedId();
    d.usuarioIMendes = sUsuario_IMendes == QLatin1String("S");
    // In a list an item can be current without being selected, so both are required before the
    // bracket counts as chosen.
    d.faixa = ListBoxFaixas->currentItem() && ListBoxFaixas->currentItem()->isSelected()
                  ? ListBoxFaixas->currentItem()->text()
                  : QString();
    d.regimeEspecial = m_regimeEspecial->checkedId();
    return d;
}

// Translates the field named by a failed check into the control to focus. Null means there is no
// control to return.
QWidget *TFormCadEmitente::Controle(CampoEmitente campo) const
{
    switch (campo) {
    case CampoEmitente::RazaoSocial:
        return DBEditNOME;
    case CampoEmitente::Contato:
        return DBEditCONTATO;
    case CampoEmitente::Cep:
        return DBEditEND_CEP;
    case CampoEmitente::Logradouro:
        return DBEditEND_LOGRAD;
    case CampoEmitente::Numero:
        return DBEditEND_NUMERO;
    case CampoEmitente::Tipo:
        return DBComboBoxEND_TIPO;
    case CampoEmitente::Bairro:
        return DBEditEND_BAIRRO;
    case CampoEmitente::Ddd:
        return DBEditDDD_COMER;
    case CampoEmitente::Telefone:
        return DBEditFONE_COMER;
    case CampoEmitente::Cnpj:
        return DBEditCNPJ;
    case CampoEmitente::InscricaoEstadual:
        return DBEditINSC_ESTAD;
    case CampoEmitente::Cnae:
        return DBEditCNAE;
    // The option is a pair of buttons; the first one takes the focus for both.
    case CampoEmitente::Simples:
        return RadioSimplesSim;
    case CampoEmitente::Cidade:
        return dblCIDADE_SIS;
    case CampoEmitente::Uf:
        return ComboBoxUF;
    case CampoEmitente::Ramo:
        return dblRAMO_SIS;
    case CampoEmitente::SubstituicaoTributaria:
        return ValueListEditorST;
    // The bracket needs its own page opened, which BitBtnOKClick does before asking here.
    case CampoEmitente::Faixa:
    case CampoEmitente::Nenhum:
        return nullptr;
    }
    return nullptr;
}

void TFormCadEmitente::BitBtnOKClick()
{
    const DadosEmitente dados = Dados();
    // The second argument is true when the tax-rule service is in use and no bracket is selected;
    // without the service an empty bracket does not count.
    if (const auto falha =
            ConfereEmitente(dados, dados.usuarioIMendes && dados.faixa.isEmpty(), sEnderecoSintegra)) {
        // Some failures come as a question, and "yes" opens the Sintegra page. Either answer ends
        // without saving, and the user presses OK again.
        if (falha->perguntaSintegra) {
            if (shared::CaixaMensagem(falha->mensagem, QStringLiteral("Confirmação"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes)
                shared::AbreURL(sEnderecoSintegra, true);
        } else {
            mensagem(falha->mensagem, falha->tipo);
        }
        if (falha->foco == CampoEmitente::Faixa) {
            PageControl->setCurrentWidget(TabSheetFaixas);
            ListBoxFaixas->setFocus();
        } else if (QWidget *controle = Controle(falha->foco)) {
            // The page is brought forward before the focus, or the control would stay hidden
            // behind another one. The state registrations are on page 2 and the remaining controls
            // returned by Controle on page 0.
            PageControl->setCurrentIndex(falha->foco == CampoEmitente::SubstituicaoTributaria ? 2 : 0);
            controle->setFocus();
        }
        return;
    }
    // When the write fails the dialog stays open with all that was typed.
    if (!GravaEmitente(m_conexao, dados)) {
        mensagem(QStringLiteral("Erro na gravação da tabela %1.").arg(QStringLiteral("Emitente")),
                 platform::MessageKind::Error);
        return;
    }
    mensagem(QStringLiteral("Dados gravados com sucesso."));
    // The approximate-tax rates of the company's state, when they are not the loaded ones.
    try {
        // The company is already saved at this point, so an error here is reported, or ignored
        // when it is an Abort, and the dialog still closes as accepted.
        if (AtualizaAliquotas)
            AtualizaAliquotas();
    } catch (const platform::dataset::Abort &) {
    } catch (const std::exception &erro) {
        shared::TExcecoes::ManipulaExcecoes(objectName(), erro);
    }
    accept();
}

void TFormCadEmitente::BitBtnRestaurarBackupClick()
{
    shared::RestauraBackup(OpcoesRestauracaoTela(this));
    // Closes as cancelled whatever came of the restore, so the boxes, filled before it, are not
    // saved over the database.
    reject();
}

// Handled on release, when the digit is already in the box: typing 1 and 1 on the keypad leaves at
// the second. Digits from the top row do not move the focus.
bool TFormCadEmitente::DDDKeyUp(QLineEdit *ddd, QKeyEvent *event)
{
    const bool digitoTecladoNumerico =
        (event->modifiers() & Qt::KeypadModifier) && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    if (!digitoTecladoNumerico || ddd->text().length() != 2)
        return false;
    // focusNextChild starts from the control that has the focus, so the area code's box must hold
    // it first.
    ddd->setFocus();
    focusNextChild();
    return true;
}

void TFormCadEmitente::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the enabled button that has the focus, since none is auto-default; in other
    // controls the key goes on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier)
        if (auto *botao = qobject_cast<QPushButton *>(focusWidget()); botao && botao->isEnabled()) {
            botao->click();
            return;
        }
    QDialog::keyPressEvent(event);
}

bool TFormCadEmitente::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the CEP by the user's hand (not a message box or another window taking the focus).
    if (watched == DBEditEND_CEP && event->type() == QEvent::FocusOut) {
        // A message box opened by the handler takes the focus with a different reason, so it does
        // not set off the check again.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
            motivo == Qt::MouseFocusReason || motivo == Qt::ShortcutFocusReason)
            DBEditEND_CEPExit();
    }
    if (event->type() == QEvent::KeyRelease)
        if (auto *ddd = qobject_cast<QLineEdit *>(watched);
            ddd && (ddd == DBEditDDD_COMER || ddd == DBEditDDD_FAX || ddd == DBEditDDD_CELUL))
            if (DDDKeyUp(ddd, static_cast<QKeyEvent *>(event)))
                return true;
    // The focus event goes on even after the CEP check, because the box must still do its own work
    // on losing the focus.
    return QDialog::eventFilter(watched, event);
}

} // namespace tavil::backoffice
