// The filter dialog of the browse window: its controls, the opening and the choice of a field.
#include "backoffice/browse/ui/filter_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

#include "backoffice/browse/browse_dialog_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice {

using platform::dataset::Field;

namespace {

// The first width serves the plain dialog and the second the one with bNovasOpcoesFiltro; the
// height is the starting one, which reorganizaNovasOpcoes enlarges.
constexpr int kLarguraClassica = 540;
constexpr int kLarguraNovasOpcoes = 600;
constexpr int kAlturaProjetada = 330;
constexpr int kEsquerdaPaineis = 250;

// Auto-default is switched off because QDialog would otherwise let Enter press one of these
// buttons while the user is still in a value box.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QDateEdit *seletorData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// All six digits are required by the 9s in the mask, and a space stands for an open position.
// text() leaves such blanks out, so an untouched box reads as "::" and not as an empty string.
QLineEdit *mascaraHora(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99:99:99; "));
    e->setFixedWidth(80);
    return e;
}

} // namespace

// Removes the » and « marks from a label, so that labels can be compared with the entries of the
// field list. The parameter is a copy, so the field's own label stays as it is.
QString TFormFiltros::semMarcas(QString texto)
{
    texto.remove(QChar(0x00BB));
    texto.remove(QChar(0x00AB));
    return texto;
}

// Keeps a reference to the browse window, which is also the parent and has to outlive the dialog.
// montaTela must run before the tab order is set, since it creates the controls named there.
TFormFiltros::TFormFiltros(TFormBrowse &browse) : QDialog(&browse), Browse(browse)
{
    setObjectName(QStringLiteral("FormFiltros"));
    setWindowTitle(QStringLiteral("Filtros"));
    montaTela();
    // Tab and Enter on the field name go to its value; the question whether to clear the filters comes
    // after the value, before the "or" list, so that Tab reaches it and Shift+Tab walks back the same way.
    QWidget::setTabOrder(MaskEditHoraFin, RadioButtonTodos);
    QWidget::setTabOrder(RadioButtonTodos, RadioButtonAtuais);
    setFixedHeight(kAlturaProjetada);
    setFixedWidth(Browse.Filtro.bNovasOpcoesFiltro ? kLarguraNovasOpcoes : kLarguraClassica);
}

TFormFiltros::~TFormFiltros() = default;

// Creates the controls and their connections without reading any filter or row; that is done by
// FormShow and FormActivate. Several handlers use controls created later in this method, so
// nothing here may set them off early.
void TFormFiltros::montaTela()
{
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(8, 8, 8, 8);

    PanelCampo = new QWidget(this);
    PanelCampo->setObjectName(QStringLiteral("PanelCampo"));
    auto *campo = new QVBoxLayout(PanelCampo);
    campo->setContentsMargins(0, 0, 0, 0);
    campo->addWidget(new QLabel(QStringLiteral("Campo"), PanelCampo));
    ComboBoxNomeCampo = new QComboBox(PanelCampo);
    ComboBoxNomeCampo->setObjectName(QStringLiteral("ComboBoxNomeCampo"));
    ComboBoxNomeCampo->installEventFilter(this);
    campo->addWidget(ComboBoxNomeCampo);
    PanelPergunta = new QWidget(PanelCampo);
    PanelPergunta->setObjectName(QStringLiteral("PanelPergunta"));
    auto *pergunta = new QHBoxLayout(PanelPergunta);
    pergunta->setContentsMargins(0, 0, 0, 0);
    pergunta->addWidget(new QLabel(QStringLiteral("Limpar os filtros existentes ?"), PanelPergunta));
    RadioButtonTodos = new QRadioButton(QStringLiteral("Sim"), PanelPergunta);
    RadioButtonTodos->setObjectName(QStringLiteral("RadioButtonTodos"));
    RadioButtonAtuais = new QRadioButton(QStringLiteral("Não"), PanelPergunta);
    RadioButtonAtuais->setObjectName(QStringLiteral("RadioButtonAtuais"));
    RadioButtonAtuais->setChecked(true);
    pergunta->addWidget(RadioButtonTodos);
    pergunta->addWidget(RadioButtonAtuais);
    // Connected after the default has been set: AplicaRegraExcecao reads the buttons and
    // cbInformarOr, which do not exist yet at this point.
    connect(RadioButtonTodos, &QRadioButton::toggled, this, [this] { AplicaRegraExcecao(); });
    campo->addWidget(PanelPergunta);
    campo->addStretch(1);
    grade->addWidget(PanelCampo, 0, 0);

    // the value panels, one shown at a time
    auto *valores = new QWidget(this);
    valores->setObjectName(QStringLiteral("PanelValores"));
    // The value side is at least 540 - 250 - 16 = 274 pixels wide, so changing from one panel to
    // another does not make the columns jump.
    valores->setMinimumWidth(kLarguraClassica - kEsquerdaPaineis - 16);
    auto *pilha = new QVBoxLayout(valores);
    pilha->setContentsMargins(0, 0, 0, 0);

    PanelString = new QWidget(valores);
    PanelString->setObjectName(QStringLiteral("PanelString"));
    auto *texto = new QVBoxLayout(PanelString);
    texto->setContentsMargins(0, 0, 0, 0);
    texto->addWidget(new QLabel(QStringLiteral("Digite a informação a ser filtrada"), PanelString));
    ComboBoxTexto = new QComboBox(PanelString);
    ComboBoxTexto->setObjectName(QStringLiteral("ComboBoxTexto"));
    ComboBoxTexto->setEditable(true);
    ComboBoxTexto->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box takes its typing in the inner line edit, so the filter is installed
    // there as well as on the box itself.
    ComboBoxTexto->lineEdit()->installEventFilter(this);
    ComboBoxTexto->installEventFilter(this);
    // Text other than blanks enables filtering; emptying the box changes nothing here. The button
    // is enabled before the rule is applied because the rule looks at it.
    connect(ComboBoxTexto, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty()) {
            BitBtnFiltrar->setEnabled(true);
            AplicaRegraExcecao();
        }
    });
    texto->addWidget(ComboBoxTexto);
    CheckBoxCampoInteiro = caixa(PanelString, "CheckBoxCampoInteiro", QStringLiteral("Campo inteiro"));
    CheckBoxComecandoCom = caixa(PanelString, "CheckBoxComecandoCom", QStringLiteral("Começando com"));
    CheckBoxContendo = caixa(PanelString, "CheckBoxContendo", QStringLiteral("Contendo"));
    CheckBoxComecandoCom->setChecked(true);
    for (QCheckBox *c : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo}) {
        texto->addWidget(c);
        // clicked comes from the user and not from setChecked, so the corrections made here do not
        // call the handler again.
        connect(c, &QCheckBox::clicked, this, [this, c](bool marcado) {
            if (!marcado) {
                c->setChecked(true); // one of the three is always ticked
                return;
            }
            for (QCheckBox *o : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo})
                if (o != c)
                    o->setChecked(false);
        });
    }
    pilha->addWidget(PanelString);

    PanelNumerico = new QWidget(valores);
    PanelNumerico->setObjectName(QStringLiteral("PanelNumerico"));
    auto *numeros = new QGridLayout(PanelNumerico);
    numeros->setContentsMargins(0, 0, 0, 0);
    KvNumEditInicial = new platform::ui::TKvNumEdit(PanelNumerico);
    KvNumEditInicial->setObjectName(QStringLiteral("KvNumEditInicial"));
    KvNumEditFinal = new platform::ui::TKvNumEdit(PanelNumerico);
    KvNumEditFinal->setObjectName(QStringLiteral("KvNumEditFinal"));
    for (platform::ui::TKvNumEdit *e : {KvNumEditInicial, KvNumEditFinal}) {
        e->setLength(20);
        e->installEventFilter(this);
    }
    numeros->addWidget(new QLabel(QStringLiteral("Valor Inicial:"), PanelNumerico), 0, 0);
    numeros->addWidget(KvNumEditInicial, 0, 1);
    numeros->addWidget(new QLabel(QStringLiteral("Valor Final:"), PanelNumerico), 1, 0);
    numeros->addWidget(KvNumEditFinal, 1, 1);
    pilha->addWidget(PanelNumerico);

    PanelData = new QWidget(valores);
    PanelData->setObjectName(QStringLiteral("PanelData"));
    auto *datas = new QGridLayout(PanelData);
    datas->setContentsMargins(0, 0, 0, 0);
    DateTimePickerInicial = seletorData(PanelData, "DateTimePickerInicial");
    DateTimePickerFinal = seletorData(PanelData, "DateTimePickerFinal");
    DateTimePickerInicial->installEventFilter(this);
    DateTimePickerFinal->installEventFilter(this);
    // The signal also fires when code sets the date, so ComboBoxNomeCampoExit runs this handler
    // each time it fills the initial date with a different one.
    connect(DateTimePickerInicial, &QDateEdit::dateChanged, this, [this] { DateTimePickerInicialChange(); });
    datas->addWidget(new QLabel(QStringLiteral("Data Inicial:"), PanelData), 0, 0);
    datas->addWidget(DateTimePickerInicial, 0, 1);
    datas->addWidget(new QLabel(QStringLiteral("Data Final:"), PanelData), 1, 0);
    datas->addWidget(DateTimePickerFinal, 1, 1);
    pilha->addWidget(PanelData);

    PanelHora = new QWidget(valores);
    PanelHora->setObjectName(QStringLiteral("PanelHora"));
    auto *horas = new QGridLayout(PanelHora);
    horas->setContentsMargins(0, 0, 0, 0);
    MaskEditHoraIni = mascaraHora(PanelHora, "MaskEditHoraIni");
    MaskEditHoraFin = mascaraHora(PanelHora, "MaskEditHoraFin");
    MaskEditHoraIni->installEventFilter(this);
    MaskEditHoraFin->installEventFilter(this);
    horas->addWidget(new QLabel(QStringLiteral("Hora Inicial:"), PanelHora), 0, 0);
    horas->addWidget(MaskEditHoraIni, 0, 1);
    horas->addWidget(new QLabel(QStringLiteral("Hora Final:"), PanelHora), 1, 0);
    horas->addWidget(MaskEditHoraFin, 1, 1);
    pilha->addWidget(PanelHora);
    pilha->addStretch(1);
    for (QWidget *p : {PanelString, PanelNumerico, PanelData, PanelHora})
        p->installEventFilter(this);
    grade->addWidget(valores, 0, 1);

    // the OR entries
    PanelOr = new QWidget(this);
    PanelOr->setObjectName(QStringLiteral("PanelOr"));
    auto *ou = new QHBoxLayout(PanelOr);
    ou->setContentsMargins(0, 0, 0, 0);
    ListBoxFiltrosOr = new QListWidget(PanelOr);
    ListBoxFiltrosOr->setObjectName(QStringLiteral("ListBoxFiltrosOr"));
    ListBoxFiltrosOr->setFixedHeight(46);
    ListBoxFiltrosOr->installEventFilter(this);
    btnIncluirOr = botao(PanelOr, "btnIncluirOr", QStringLiteral("Incluir"));
    connect(btnIncluirOr, &QPushButton::clicked, this, [this] { btnIncluirOrClick(); });
    ou->addWidget(ListBoxFiltrosOr, 1);
    ou->addWidget(btnIncluirOr);
    PanelOr->hide();
    grade->addWidget(PanelOr, 1, 0, 1, 2);

    // the filters in force
    PanelFiltrosAtivos = new QWidget(this);
    PanelFiltrosAtivos->setObjectName(QStringLiteral("PanelFiltrosAtivos"));
    auto *ativos = new QVBoxLayout(PanelFiltrosAtivos);
    ativos->setContentsMargins(0, 0, 0, 0);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(QStringLiteral("Filtros Ativos"), PanelFiltrosAtivos));
    titulo->addStretch(1);
    cbInformarOr = caixa(PanelFiltrosAtivos, "cbInformarOr", QStringLiteral("Utilizar \"Ou\""));
    // Hidden along with the check list and its buttons; reorganizaNovasOpcoes shows them when the
    // window uses the new filter options.
    cbInformarOr->hide();
    connect(cbInformarOr, &QCheckBox::clicked, this, [this] { cbInformarOrClick(); });
    titulo->addWidget(cbInformarOr);
    ativos->addLayout(titulo);
    MemoFiltros = new QPlainTextEdit(PanelFiltrosAtivos);
    MemoFiltros->setObjectName(QStringLiteral("MemoFiltros"));
    MemoFiltros->setReadOnly(true);
    ativos->addWidget(MemoFiltros);
    ListBoxFiltros = new QListWidget(PanelFiltrosAtivos);
    ListBoxFiltros->setObjectName(QStringLiteral("ListBoxFiltros"));
    ListBoxFiltros->setToolTip(QStringLiteral("Duplo Clique para alterar o filtro"));
    ListBoxFiltros->hide();
    // itemChanged reports every change to an item, including a tick set by code, which is why the
    // methods that refill or correct the list block its signals.
    connect(ListBoxFiltros, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { ListBoxFiltrosClickCheck(item); });
    connect(ListBoxFiltros, &QListWidget::itemDoubleClicked, this, [this] { BitBtnAlterarFiltroClick(); });
    ativos->addWidget(ListBoxFiltros);
    grade->addWidget(PanelFiltrosAtivos, 2, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    BitBtnLimparFiltros = botao(this, "BitBtnLimparFiltros", QStringLiteral("&Limpar Filtros"));
    BitBtnLimparFiltros->setToolTip(QStringLiteral("Limpar filtros (F6)"));
    BitBtnAlterarFiltro = botao(this, "BitBtnAlterarFiltro", QStringLiteral("&Alterar Filtro"));
    BitBtnExcluirFiltro = botao(this, "BitBtnExcluirFiltro", QStringLiteral("E&xcluir Filtro"));
    BitBtnCancelar = botao(this, "BitBtnCancelar", QStringLiteral("&Cancelar"));
    BitBtnExcecao = botao(this, "BitBtnExcecao", QStringLiteral("&Exceção"));
    BitBtnFiltrar = botao(this, "BitBtnFiltrar", QStringLiteral("&Filtrar"));
    BitBtnAlterarFiltro->hide();
    BitBtnExcluirFiltro->hide();
    // The buttons that manage existing filters stand on the left, and those that end the dialog or
    // apply a value on the right.
    for (QPushButton *b : {BitBtnLimparFiltros, BitBtnAlterarFiltro, BitBtnExcluirFiltro})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton *b : {BitBtnCancelar, BitBtnExcecao, BitBtnFiltrar})
        botoes->addWidget(b);
    grade->addLayout(botoes, 3, 0, 1, 2);
    grade->setRowStretch(2, 1);

    connect(BitBtnLimparFiltros, &QPushButton::clicked, this, [this] { BitBtnLimparFiltrosClick(); });
    connect(BitBtnAlterarFiltro, &QPushButton::clicked, this, [this] { BitBtnAlterarFiltroClick(); });
    connect(BitBtnExcluirFiltro, &QPushButton::clicked, this, [this] { BitBtnExcluirFiltroClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnExcecao, &QPushButton::clicked, this, [this] { BitBtnExcecaoClick(); });
    connect(BitBtnFiltrar, &QPushButton::clicked, this, [this] { BitBtnFiltrarClick(); });
    // activated is sent for a choice by the user and not for setCurrentIndex, so FormActivate
    // calls ComboBoxNomeCampoExit itself after choosing an entry.
    connect(ComboBoxNomeCampo, &QComboBox::activated, this, [this] { ComboBoxNomeCampoExit(); });
}

void TFormFiltros::reorganizaNovasOpcoes()
{
    // the check list with its buttons: the list as high as 143 pixels, the window grows with it
    cbInformarOr->show();
    // The plain text and the check list show the same filters; one takes the other's place, and
    // the hidden text goes on being updated.
    MemoFiltros->hide();
    ListBoxFiltros->show();
    ListBoxFiltros->setMinimumHeight(143);
    BitBtnAlterarFiltro->show();
    BitBtnExcluirFiltro->show();
    // The size hint depends on the entries, so this belongs after FormShow has filled the field
    // list.
    ComboBoxNomeCampo->setMinimumWidth(ComboBoxNomeCampo->sizeHint().width() + 30);
    // With the design height of 330 this gives 330 + 143 - 60 = 413 pixels.
    setFixedHeight(kAlturaProjetada + 143 - 60);
}

void TFormFiltros::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // the dialog is shown once (modally): its activation follows the showing
    m_mostrado = true;
    // The order matters: FormShow fills the field list, from which FormActivate then picks an
    // entry.
    FormShow();
    FormActivate();
}

// The fields offered for filtering, in data set order: those with tag 0 or 2, so a field with tag
// 1 is left out. A closed data set gives an empty list. The pointers belong to the data set and
// should not be kept beyond the call that needs them.
QList<Field *> TFormFiltros::camposOferecidos() const
{
    QList<Field *> r;
    platform::dataset::ClientDataSet &cds = Browse.cdsModulo;
    if (!cds.active())
        return r;
    for (int i = 0; i < cds.fieldCount(); ++i) {
        Field &f = cds.field(i);
        if (f.tag() == 0 || f.tag() == 2)
            r << &f;
    }
    return r;
}

// Finds the field again by its label, as the list holds nothing but texts. When two fields have
// the same label the first in data set order is taken; an empty choice gives nullptr.
Field *TFormFiltros::CampoSelecionado() const
{
    const QString item = ComboBoxNomeCampo->currentText();
    if (item.isEmpty())
        return nullptr;
    for (Field *f : camposOferecidos())
        if (semMarcas(f->displayLabel()) == item)
            return f;
    return nullptr;
}

// Prepares everything that depends on the window and the employee: field list, search history,
// text mode and the clear-filters default. It runs once, before FormActivate.
void TFormFiltros::FormShow()
{
    shared::CopiaGlifos({{BitBtnCancelar, QStringLiteral("BitBtnCancelar")},
                         {BitBtnFiltrar, QStringLiteral("BitBtnFiltro")},
                         {BitBtnExcecao, QStringLiteral("BitBtnExcecao")},
                         {BitBtnLimparFiltros, QStringLiteral("bitbtnLimpar")},
                         {BitBtnAlterarFiltro, QStringLiteral("BitBtnAlterar")},
                         {BitBtnExcluirFiltro, QStringLiteral("BitBtnExcluir")}});
    {
        // Filling the list changes its current entry; the blocker keeps those changes from being
        // signalled. Its scope ends with the block, so the list works normally afterwards.
        const QSignalBlocker bloqueio(ComboBoxNomeCampo);
        ComboBoxNomeCampo->clear();
        for (Field *f : camposOferecidos()) {
            QString rotulo = f->displayLabel();
            // Strips just the leading marks, one character at a time, until the label starts with
            // something else.
            while (rotulo.startsWith(QChar(0x00BB)) || rotulo.startsWith(QChar(0x00AB)))
                rotulo = rotulo.mid(1);
            ComboBoxNomeCampo->addItem(rotulo);
        }
    }
    const int modulo = shared::NumeroModulo(Browse.sModulo);
    const int funcionario = Browse.Filtro.IdFuncionario();
    platform::db::Connection &conexao = *Browse.Filtro.Conexao();
    ComboBoxTexto->addItems(LePreferenciasPesquisa(conexao, modulo, funcionario).historico);
    // Adding entries to an empty combo box selects the first one and puts it in the edit line;
    // both are reset so that the last search is offered but not proposed.
    ComboBoxTexto->setCurrentIndex(-1);
    ComboBoxTexto->setEditText(QString());
    // The parameter TIPO_FILTRO sets the starting text mode for this employee.
    defineModoTexto(
        ModoTextoDoTipoFiltro(shared::LeParametro(conexao, QStringLiteral("TIPO_FILTRO"), funcionario)));
    // FILTRO_TOTAL set to "S" starts with clearing the existing filters, which in turn rules out
    // the exception button.
    if (shared::LeParametro(conexao, QStringLiteral("FILTRO_TOTAL"), funcionario) == QLatin1String("S"))
        RadioButtonTodos->setChecked(true);

    AplicaRegraExcecao();
    if (Browse.DBGridPrincipal->currentIndex().isValid())
        ComboBoxNomeCampoExit();
    const Field *selecionado =
        Browse.DBGridPrincipal->currentIndex().isValid()
            ? Browse.DBGridPrincipal->columnField(Browse.DBGridPrincipal->currentIndex().column())
            : nullptr;
    if (!selecionado) {
        BitBtnFiltrar->setEnabled(false);
        BitBtnExcecao->setEnabled(false);
    }
    if (Browse.Filtro.bNovasOpcoesFiltro)
        reorganizaNovasOpcoes();
    AtualizaListaFiltros();
}

// With an index of 0 or more the dialog opens to change that existing filter, and the choice of a
// field below is skipped. A negative index means a new filter.
void TFormFiltros::FormActivate()
{
    if (Indice_Alterar >= 0) {
        CarregaFiltroAlterar(Indice_Alterar);
        return;
    }
    const QModelIndex atual = Browse.DBGridPrincipal->currentIndex();
    const Field *f = atual.isValid() ? Browse.DBGridPrincipal->columnField(atual.column()) : nullptr;
    const int i = f ? ComboBoxNomeCampo->findText(semMarcas(f->displayLabel())) : -1;
    // findText gives -1 for a label that is not offered: the first entry is then taken, or none if
    // the list is empty.
    ComboBoxNomeCampo->setCurrentIndex(i >= 0 ? i : (ComboBoxNomeCampo->count() ? 0 : -1));
    ComboBoxNomeCampoExit();
}

// While a field is being chosen, the value panels are hidden and both filtering buttons off, so
// values entered for the previous field cannot be applied to the next. ComboBoxNomeCampoExit
// brings them back.
void TFormFiltros::ComboBoxNomeCampoEnter()
{
    for (QWidget *p : {PanelString, PanelNumerico, PanelData, PanelHora})
        p->hide();
    BitBtnFiltrar->setEnabled(false);
    BitBtnExcecao->setEnabled(false);
}

// Shows the given panel and hides the other three in one pass.
void TFormFiltros::mostraPainel(QWidget *painel)
{
    for (QWidget *p : {PanelString, PanelNumerico, PanelData, PanelHora})
        p->setVisible(p == painel);
}

// Carries out the choice of a field: moves the grid to it, fills the matching panel from the
// current row and enables filtering. It serves both the user's choice and the opening. Without a
// field it returns and leaves everything as it was.
void TFormFiltros::ComboBoxNomeCampoExit()
{
    Field *f = CampoSelecionado();
    if (!f)
        return;
    // the chosen field becomes the grid's selected one
    platform::ui::DBGrid *grade = Browse.DBGridPrincipal;
    for (int c = 0; c < grade->columnCountShown(); ++c)
        if (grade->columnField(c) == f && grade->dataModel()) {
            // recNo counts from 1 and the model's rows from 0: record 3 is row 2. The lower bound
            // keeps row 0 when recNo is 0. A field with no shown column leaves the grid's
            // selection alone.
            const int linha = qMax(0, Browse.cdsModulo.recNo() - 1);
            grade->setCurrentIndex(grade->dataModel()->index(linha, c));
            break;
        }
    const auto tipo = TipoCampoDoDataSet(f->dataType());
    // The emptiness of the data set is tested first, so the field is not asked for a value when
    // there is no row.
    const bool vazio = Browse.cdsModulo.isEmpty() || f->isNull();
    QWidget *painel = PanelString;
    QWidget *foco = ComboBoxTexto;
    // The limit is lifted to Qt's default before new text goes in, as the one left by the previous
    // field would cut it short.
    ComboBoxTexto->lineEdit()->setMaxLength(32767);
    if (tipo == TipoCampoFiltro::Data) {
        const QDate hoje = Browse.Filtro.Hoje();
        // Setting the initial date can run DateTimePickerInicialChange, so the final date is set
        // after it and keeps the value given here. Without a value the range covers the last 30
        // days.
        DateTimePickerInicial->setDate(vazio ? hoje.addDays(-30) : f->asDate());
        DateTimePickerFinal->setDate(vazio ? hoje : f->asDate());
        painel = PanelData;
        foco = DateTimePickerInicial;
    } else if (tipo == TipoCampoFiltro::Hora) {
        const QString h = vazio ? QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
                                : f->value().toTime().toString(QStringLiteral("HH:mm:ss"));
        MaskEditHoraIni->setText(h);
        MaskEditHoraFin->setText(h);
        painel = PanelHora;
        foco = MaskEditHoraIni;
    } else if (tipo == TipoCampoFiltro::Decimal || tipo == TipoCampoFiltro::Inteiro) {
        // One number of decimals serves both ends of the range; an empty field starts them at 0.
        const int casas = DecimaisDoCampo(*tipo, f->displayFormat());
        for (platform::ui::TKvNumEdit *e : {KvNumEditInicial, KvNumEditFinal}) {
            e->setDecimals(casas);
            e->setNumericValue(vazio ? 0 : f->asFloat());
        }
        painel = PanelNumerico;
        foco = KvNumEditInicial;
    } else {
        // TIPOSD is offered as a sign instead of its stored value: "+" for a row holding D and "-"
        // for anything else, null included.
        if (f->fieldName().compare(QLatin1String("TIPOSD"), Qt::CaseInsensitive) == 0)
            ComboBoxTexto->setEditText(f->asString() == QLatin1String("D") ? QStringLiteral("+")
                                                                           : QStringLiteral("-"));
        else
            ComboBoxTexto->setEditText(vazio ? QString() : f->asString());
        // Applied after the text is in place; qMax keeps room for at least one character if the
        // computed limit is 0. Memo fields keep the long limit.
        if (tipo == TipoCampoFiltro::Texto)
            ComboBoxTexto->lineEdit()->setMaxLength(qMax(1, LimiteTextoCampo(f->fieldName(), f->size())));
    }
    MemoFiltros->setPlainText(Browse.Filtro.sFiltrosAtivos());
    AtualizaListaFiltros();
    // The visible "or" entries and m_ou are emptied together so that they stay in step; entries
    // collected for the previous field do not carry over to the new one.
    ListBoxFiltrosOr->clear();
    m_ou.clear();
    mostraPainel(painel);
    // While m_saiParaTras is set the focus is not pulled into the value panel, which would undo
    // the user's step backwards.
    if (isVisible() && !m_saiParaTras)
        foco->setFocus();
    // entering a value panel lets the filter be made
    BitBtnFiltrar->setEnabled(true);
    // Has to come after the filter button is enabled, as the rule takes that button's state as one
    // of its conditions.
    AplicaRegraExcecao();
}

// The exception button needs all of these at once: existing filters kept, a selected grid column,
// no filter being edited (iFiltro_Editando at -1), "or" not in use and filtering itself enabled.
// Whoever changes one of them has to call this again.
void TFormFiltros::AplicaRegraExcecao()
{
    const QModelIndex atual = Browse.DBGridPrincipal->currentIndex();
    const bool selecionado = atual.isValid() && Browse.DBGridPrincipal->columnField(atual.column());
    BitBtnExcecao->setEnabled(RadioButtonAtuais->isChecked() && selecionado && iFiltro_Editando == -1 &&
                              !cbInformarOr->isChecked() && BitBtnFiltrar->isEnabled());
}

// Switches the buttons off and on around an operation. The exception button is not simply switched
// on: it starts disabled and the rule decides, after BitBtnFiltrar has its new state.
void TFormFiltros::HabilitaBotoes(bool habilitar)
{
    for (QPushButton *b :
         {BitBtnCancelar, BitBtnFiltrar, BitBtnLimparFiltros, BitBtnAlterarFiltro, BitBtnExcluirFiltro})
        b->setEnabled(habilitar);
    BitBtnExcecao->setEnabled(false);
    if (habilitar)
        AplicaRegraExcecao();
    // Placed last so that it overrides the enabling above: without permission to delete filters,
    // neither deleting nor clearing comes back.
    if (!PermiteExcluirFiltro) {
        BitBtnExcluirFiltro->setEnabled(false);
        BitBtnLimparFiltros->setEnabled(false);
    }
}

// Reads the mode from the ticks; with neither of the first two set, the answer is the beginning of
// the text, which is also the dialog's default.
ModoTexto TFormFiltros::modoTexto() const
{
    if (CheckBoxCampoInteiro->isChecked())
        return ModoTexto::CampoInteiro;
    if (CheckBoxContendo->isChecked())
        return ModoTexto::Contendo;
    return ModoTexto::ComecandoCom;
}

// Sets all three boxes from one mode, which leaves a single one ticked. The exclusive-tick handler
// is not involved, as setChecked does not emit clicked.
void TFormFiltros::defineModoTexto(ModoTexto modo)
{
    CheckBoxCampoInteiro->setChecked(modo == ModoTexto::CampoInteiro);
    CheckBoxComecandoCom->setChecked(modo == ModoTexto::ComecandoCom);
    CheckBoxContendo->setChecked(modo == ModoTexto::Contendo);
}

// Brings the check list in line with the window's filters. Row i stands for filter i, and the
// click handler relies on that. The list is rebuilt only if a description or a tick differs, which
// spares the selection and scroll position in the usual case.
void TFormFiltros::AtualizaListaFiltros()
{
    const TFiltroBrowse &filtro = Browse.Filtro;
    QStringList atuais;
    for (int i = 0; i < ListBoxFiltros->count(); ++i)
        atuais << ListBoxFiltros->item(i)->text();
    QStringList visiveis;
    for (int i = 0; i < filtro.ListFiltros.size(); ++i)
        visiveis << filtro.Filtro_Descricao_Visivel(i);
    // Texts are compared first, and the tick loop runs only while they match, so its index is
    // valid for both the list and the filters.
    bool mesmasMarcas = atuais == visiveis;
    for (int i = 0; mesmasMarcas && i < ListBoxFiltros->count(); ++i)
        mesmasMarcas =
            (ListBoxFiltros->item(i)->checkState() == Qt::Checked) == Browse.Filtro.Filtro_Ativo(i);
    if (mesmasMarcas && ListBoxFiltros->count() == visiveis.size())
        return;
    const int selecionado = ListBoxFiltros->currentRow();
    // Creating items and setting their ticks would send itemChanged and be taken for clicks on the
    // filters.
    const QSignalBlocker bloqueio(ListBoxFiltros);
    ListBoxFiltros->clear();
    for (int i = 0; i < visiveis.size(); ++i) {
        auto *item = new QListWidgetItem(visiveis[i], ListBoxFiltros);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Browse.Filtro.Filtro_Ativo(i) ? Qt::Checked : Qt::Unchecked);
        item->setForeground(Browse.Filtro.Filtro_Ativo(i) ? palette().color(QPalette::WindowText)
                                                          : palette().color(QPalette::Dark));
    }
    // The selection is restored by row number and dropped if that row is gone: with row 2 selected
    // and two filters left, nothing is selected again.
    if (selecionado >= 0 && selecionado < ListBoxFiltros->count())
        ListBoxFiltros->setCurrentRow(selecionado);
}

// Passes a changed tick on to the window's filter. If the change is refused, the tick goes back to
// its former state, with signals blocked so that the correction does not arrive here as another
// click.
void TFormFiltros::ListBoxFiltrosClickCheck(QListWidgetItem *item)
{
    const int i = ListBoxFiltros->row(item);
    const bool marcado = item->checkState() == Qt::Checked;
    if (!Browse.faixa->Filtro_AlterarStatus(i, marcado)) {
        const QSignalBlocker bloqueio(ListBoxFiltros);
        item->setCheckState(marcado ? Qt::Unchecked : Qt::Checked);
    }
    // This may clear the list and delete its items, so item must not be used after it.
    AtualizaListaFiltros();
    MemoFiltros->setPlainText(Browse.Filtro.sFiltrosAtivos());
}

// Both settings have to be in place before exec, since showing the dialog runs FormActivate, which
// reads Indice_Alterar. The dialog lives on the stack and is gone when the call returns.
void AbreDialogoFiltros(TFormBrowse &janela, bool permiteExcluirFiltro, int indice)
{
    TFormFiltros dialogo(janela);
    dialogo.PermiteExcluirFiltro = permiteExcluirFiltro;
    dialogo.Indice_Alterar = indice;
    dialogo.exec();
}

// Hands the opening function to the browse form, which can then open this dialog through the
// registered function. It has to run before the first request for the dialog.
void InstalaDialogoFiltros()
{
    RegistraDialogoFiltroBrowse(AbreDialogoFiltros);
}

} // namespace tavil::backoffice
