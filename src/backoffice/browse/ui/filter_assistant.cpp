/*
 * Builds one filter condition from the column selected in a browse window's grid and adds it to
 * that window's where clause, bound parameters and readable descriptions. On the first showing the
 * dialog takes its start values from the current row, then shows the one value panel that suits
 * the field's type. Confirming turns the panel's values into a condition, the condition into SQL
 * with parameters, and has the list read again. The state lives in the browse window, not in the
 * dialog, so clause, parameters and descriptions have to change together. An event filter steers
 * Enter, focus and a few typed characters across the value boxes.
 */
#include "backoffice/browse/ui/filter_assistant.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/browse/browse_dialog_rules.h"
#include "backoffice/browse/consultas_browse.h"
#include "platform/core/currency.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_num_edit.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice {

using platform::dataset::Field;

namespace {

constexpr int kLargura = 530;
constexpr int kEsquerdaPaineis = 154;

// Takes out the characters » and « wherever they stand in the text, whereas tituloColuna strips
// them just from the start.
QString semMarcas(QString t)
{
    t.remove(QChar(0x00BB));
    t.remove(QChar(0x00AB));
    return t;
}

// Lays out two labelled boxes, one above the other. The boxes arrive without a parent and are
// given to the panel here, which from then on owns them; the stretch on the third row keeps both
// at the top.
QWidget *painelDuplo(QWidget *pai, const char *nome, const QString &r1, QWidget *w1, const QString &r2,
                     QWidget *w2)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QLatin1String(nome));
    auto *g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    w1->setParent(p);
    w2->setParent(p);
    g->addWidget(new QLabel(r1, p), 0, 0);
    g->addWidget(w1, 0, 1);
    g->addWidget(new QLabel(r2, p), 1, 0);
    g->addWidget(w2, 1, 1);
    g->setRowStretch(2, 1);
    return p;
}

// The window's fields that conditions may name.
CamposBrowse camposDaJanela(const platform::dataset::ClientDataSet &cds)
{
    QList<CampoLista> lista;
    for (int i = 0; i < cds.fieldCount(); ++i) {
        const Field &f = cds.field(i);
        lista << CampoLista{f.fieldName(), f.dataType(), f.displayFormat()};
    }
    return CamposDaLista(lista);
}

} // namespace

// Creates the controls with their connections. Values that depend on the selected column are left
// to FormShow and FormActivate, which run at the first showing.
TFormPadraoFiltros::TFormPadraoFiltros(shared::TFormPadraoBrowse *browse, QWidget *parent)
    : QDialog(parent ? parent : browse), FormBrowseExecucao(browse)
{
    setObjectName(QStringLiteral("FormPadraoFiltros"));
    setWindowTitle(QStringLiteral("Assistente de filtro"));
    // Held as a replaceable function so that ValidaHora does not depend on the server directly; if
    // it is emptied, ValidaHora falls back to the workstation's clock.
    horaServidor = [] { return shared::LeDataHoraServidor(nullptr, QLatin1Char('H')).time(); };
    auto *grade = new QGridLayout(this);

    LabelCampo = new QLabel(this);
    LabelCampo->setObjectName(QStringLiteral("LabelCampo"));
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(LabelCampo);
    esquerda->addStretch(1);
    grade->addLayout(esquerda, 0, 0);
    // The label column is at least 154 - 16 = 138 pixels wide, so the value panels keep their
    // place when the column title is short.
    grade->setColumnMinimumWidth(0, kEsquerdaPaineis - 16);

    auto *valores = new QVBoxLayout;
    PanelString = new QWidget(this);
    PanelString->setObjectName(QStringLiteral("PanelString"));
    auto *texto = new QVBoxLayout(PanelString);
    texto->setContentsMargins(0, 0, 0, 0);
    texto->addWidget(new QLabel(QStringLiteral("Digite a informação a ser filtrada"), PanelString));
    ComboBoxTexto = new QComboBox(PanelString);
    ComboBoxTexto->setObjectName(QStringLiteral("ComboBoxTexto"));
    ComboBoxTexto->setEditable(true);
    // Without NoInsert, Enter in the box would add the typed text to its list.
    ComboBoxTexto->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxTexto->lineEdit()->installEventFilter(this);
    texto->addWidget(ComboBoxTexto);
    auto *modos = new QHBoxLayout;
    CheckBoxCampoInteiro = new QCheckBox(QStringLiteral("Campo inteiro"), PanelString);
    CheckBoxCampoInteiro->setObjectName(QStringLiteral("CheckBoxCampoInteiro"));
    CheckBoxComecandoCom = new QCheckBox(QStringLiteral("Começando com"), PanelString);
    CheckBoxComecandoCom->setObjectName(QStringLiteral("CheckBoxComecandoCom"));
    CheckBoxContendo = new QCheckBox(QStringLiteral("Contendo"), PanelString);
    CheckBoxContendo->setObjectName(QStringLiteral("CheckBoxContendo"));
    CheckBoxComecandoCom->setChecked(true);
    for (QCheckBox *c : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo}) {
        modos->addWidget(c);
        // The handler hangs on clicked, which setChecked does not emit, so unticking the other two
        // does not call it again. A tick may also be taken away, leaving none set; MontaCondicao
        // then reads the mode as Contendo.
        connect(c, &QCheckBox::clicked, this, [this, c](bool marcado) {
            if (marcado)
                for (QCheckBox *o : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo})
                    if (o != c)
                        o->setChecked(false);
        });
    }
    texto->addLayout(modos);
    // The lambda uses BitBtnFiltrar, which is created further down, so no text may be put in the
    // box before that button exists.
    connect(ComboBoxTexto, &QComboBox::editTextChanged, this,
            [this](const QString &t) { BitBtnFiltrar->setEnabled(!t.trimmed().isEmpty()); });
    valores->addWidget(PanelString);

    DateTimePickerInicial = new QDateEdit;
    DateTimePickerInicial->setObjectName(QStringLiteral("DateTimePickerInicial"));
    DateTimePickerFinal = new QDateEdit;
    DateTimePickerFinal->setObjectName(QStringLiteral("DateTimePickerFinal"));
    for (QDateEdit *d : {DateTimePickerInicial, DateTimePickerFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->installEventFilter(this);
    }
    PanelData = painelDuplo(this, "PanelData", QStringLiteral("Data Inicial:"), DateTimePickerInicial,
                            QStringLiteral("Data Final:"), DateTimePickerFinal);
    valores->addWidget(PanelData);

    KvNumEditInicial = new platform::ui::TKvNumEdit;
    KvNumEditInicial->setObjectName(QStringLiteral("KvNumEditInicial"));
    KvNumEditFinal = new platform::ui::TKvNumEdit;
    KvNumEditFinal->setObjectName(QStringLiteral("KvNumEditFinal"));
    for (platform::ui::TKvNumEdit *e : {KvNumEditInicial, KvNumEditFinal}) {
        e->setLength(20);
        e->installEventFilter(this);
    }
    PanelNumerico = painelDuplo(this, "PanelNumerico", QStringLiteral("Valor Inicial:"), KvNumEditInicial,
                                QStringLiteral("Valor Final:"), KvNumEditFinal);
    valores->addWidget(PanelNumerico);

    MaskEditHoraIni = new QLineEdit;
    MaskEditHoraIni->setObjectName(QStringLiteral("MaskEditHoraIni"));
    MaskEditHoraFin = new QLineEdit;
    MaskEditHoraFin->setObjectName(QStringLiteral("MaskEditHoraFin"));
    for (QLineEdit *e : {MaskEditHoraIni, MaskEditHoraFin}) {
        // In this mask 9 is a required digit and 0 an optional one, so just the first digit of the
        // hour is demanded and a short entry is left for ValidaHora to complete or replace. The
        // space after the semicolon is the blank shown for an open position.
        e->setInputMask(QStringLiteral("90:00:00; "));
        e->setFixedWidth(80);
        e->installEventFilter(this);
    }
    PanelHora = painelDuplo(this, "PanelHora", QStringLiteral("Hora Inicial:"), MaskEditHoraIni,
                            QStringLiteral("Hora Final:"), MaskEditHoraFin);
    valores->addWidget(PanelHora);
    // The panels and the boxes share the one eventFilter, which tells them apart by the object's
    // address.
    for (QWidget *p : {PanelData, PanelNumerico, PanelHora})
        p->installEventFilter(this);
    PanelString->installEventFilter(this);
    grade->addLayout(valores, 0, 1);

    PanelPesquisa = new QWidget(this);
    PanelPesquisa->setObjectName(QStringLiteral("PanelPesquisa"));
    auto *pesquisa = new QVBoxLayout(PanelPesquisa);
    pesquisa->setContentsMargins(0, 0, 0, 0);
    pesquisa->addWidget(new QLabel(QStringLiteral("Filtros Ativos"), PanelPesquisa));
    MemoFiltros = new QPlainTextEdit(PanelPesquisa);
    MemoFiltros->setObjectName(QStringLiteral("MemoFiltros"));
    MemoFiltros->setReadOnly(true);
    MemoFiltros->setFixedHeight(70);
    pesquisa->addWidget(MemoFiltros);
    auto *pergunta = new QHBoxLayout;
    pergunta->addWidget(new QLabel(QStringLiteral("Limpar os filtros existentes ?"), PanelPesquisa));
    RadioButtonTodos = new QRadioButton(QStringLiteral("Sim"), PanelPesquisa);
    RadioButtonTodos->setObjectName(QStringLiteral("RadioButtonTodos"));
    RadioButtonAtuais = new QRadioButton(QStringLiteral("Não"), PanelPesquisa);
    RadioButtonAtuais->setObjectName(QStringLiteral("RadioButtonAtuais"));
    RadioButtonAtuais->setChecked(true);
    pergunta->addWidget(RadioButtonTodos);
    pergunta->addWidget(RadioButtonAtuais);
    pergunta->addStretch(1);
    pesquisa->addLayout(pergunta);
    grade->addWidget(PanelPesquisa, 1, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    BitBtnLimparFiltros = new QPushButton(QStringLiteral("Limpar"), this);
    BitBtnLimparFiltros->setObjectName(QStringLiteral("BitBtnLimparFiltros"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    BitBtnFiltrar->setObjectName(QStringLiteral("BitBtnFiltrar"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them; here eventFilter decides what Enter does.
    for (QPushButton *b : {BitBtnLimparFiltros, BitBtnCancelar, BitBtnFiltrar})
        b->setAutoDefault(false);
    botoes->addWidget(BitBtnLimparFiltros);
    botoes->addStretch(1);
    botoes->addWidget(BitBtnCancelar);
    botoes->addWidget(BitBtnFiltrar);
    grade->addLayout(botoes, 2, 0, 1, 2);
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnFiltrar, &QPushButton::clicked, this, [this] { BitBtnFiltrarClick(); });
    connect(BitBtnLimparFiltros, &QPushButton::clicked, this, [this] { BitBtnLimparFiltrosClick(); });
    setFixedWidth(kLargura);
}

// The field behind the grid's current column, or nullptr when the grid has no current cell. It is
// looked up afresh at each call, so the result follows the grid's selection.
Field *TFormPadraoFiltros::campo() const
{
    platform::ui::DBGrid *g = FormBrowseExecucao->DBGridPrincipal;
    return g->currentIndex().isValid() ? g->columnField(g->currentIndex().column()) : nullptr;
}

// The title of the current column without its leading » and « marks, however many there are:
// "»»Nome" gives "Nome". Without a current cell it is empty.
QString TFormPadraoFiltros::tituloColuna() const
{
    platform::ui::DBGrid *g = FormBrowseExecucao->DBGridPrincipal;
    QString t = g->currentIndex().isValid() ? g->columnTitle(g->currentIndex().column()) : QString();
    while (t.startsWith(QChar(0x00BB)) || t.startsWith(QChar(0x00AB)))
        t = t.mid(1);
    return t;
}

// Showing again after a hide must not overwrite what the user typed, hence the flag. FormShow has
// to come first: it fills in the row's value, and FormActivate then judges from the text box
// whether the filter button may be enabled.
void TFormPadraoFiltros::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    FormShow();
    FormActivate();
}

// Copies the current row's value into the boxes for its type, both ends of a range alike, so
// confirming at once filters on exactly that value. A null field is left to FormActivate, which
// supplies the defaults for dates and times.
void TFormPadraoFiltros::FormShow()
{
    shared::CopiaGlifos({{BitBtnCancelar, QStringLiteral("BitBtnCancelar")},
                         {BitBtnFiltrar, QStringLiteral("BitBtnFiltro")},
                         {BitBtnLimparFiltros, QStringLiteral("bitbtnLimpar")}});
    LabelCampo->setText(tituloColuna());
    const Field *f = campo();
    if (!f)
        return;
    const auto tipo = TipoCampoDoDataSet(f->dataType());
    if (f->isNull())
        return;
    if (tipo == TipoCampoFiltro::Data) {
        DateTimePickerInicial->setDate(f->asDate());
        DateTimePickerFinal->setDate(f->asDate());
    } else if (tipo == TipoCampoFiltro::Hora) {
        MaskEditHoraIni->setText(f->value().toTime().toString(QStringLiteral("HH:mm:ss")));
        MaskEditHoraFin->setText(MaskEditHoraIni->text());
    } else if (tipo == TipoCampoFiltro::Decimal || tipo == TipoCampoFiltro::Inteiro) {
        // Reading *tipo is sound here because an empty optional compares unequal to both kinds and
        // would have gone to the text branch.
        for (platform::ui::TKvNumEdit *e : {KvNumEditInicial, KvNumEditFinal}) {
            e->setDecimals(DecimaisDoCampo(*tipo, f->displayFormat()));
            e->setNumericValue(f->asFloat());
        }
    } else {
        ComboBoxTexto->setEditText(f->asString());
    }
}

// Chooses the panel and the first focus by the field's type. A column with no filter type keeps
// the text panel, although MontaCondicao will build nothing for it.
void TFormPadraoFiltros::FormActivate()
{
    RadioButtonAtuais->setChecked(true);
    MemoFiltros->setPlainText(FormBrowseExecucao->sFiltrosAtivos());
    const Field *f = campo();
    const auto tipo = f ? TipoCampoDoDataSet(f->dataType()) : std::nullopt;
    QWidget *painel = PanelString;
    QWidget *foco = ComboBoxTexto;
    if (tipo == TipoCampoFiltro::Data) {
        painel = PanelData;
        foco = DateTimePickerInicial;
        if (f->isNull()) {
            // An empty date field is offered the 30 days up to today: on 31 March the range starts
            // on 1 March.
            DateTimePickerInicial->setDate(hoje().addDays(-30));
            DateTimePickerFinal->setDate(hoje());
        }
    } else if (tipo == TipoCampoFiltro::Hora) {
        painel = PanelHora;
        foco = MaskEditHoraIni;
        if (f->isNull()) {
            const QString agora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            MaskEditHoraIni->setText(agora);
            MaskEditHoraFin->setText(agora);
        }
    } else if (tipo == TipoCampoFiltro::Decimal || tipo == TipoCampoFiltro::Inteiro) {
        painel = PanelNumerico;
        foco = KvNumEditInicial;
        for (platform::ui::TKvNumEdit *e : {KvNumEditInicial, KvNumEditFinal})
            e->setDecimals(DecimaisDoCampo(*tipo, f->displayFormat()));
    }
    for (QWidget *p : {PanelString, PanelData, PanelNumerico, PanelHora})
        p->setVisible(p == painel);
    // The number, date and time panels can be confirmed as they stand; the text panel needs
    // something other than blanks.
    BitBtnFiltrar->setEnabled(painel != PanelString || !ComboBoxTexto->currentText().trimmed().isEmpty());
    foco->setFocus();
}

// Reads the visible panel's values into a condition. The result is empty when there is no selected
// column, when its type takes no filter, or when a date range is refused; callers must test it
// before touching the filters in force.
std::optional<CondicaoFiltro> TFormPadraoFiltros::MontaCondicao()
{
    const Field *f = campo();
    const auto tipo = f ? TipoCampoDoDataSet(f->dataType()) : std::nullopt;
    if (!tipo)
        return std::nullopt; // a column of another kind takes no condition
    CondicaoFiltro c;
    c.campo = f->fieldName().toUpper();
    c.rotulo = tituloColuna();
    c.tipo = *tipo;
    switch (*tipo) {
    case TipoCampoFiltro::Decimal:
        c.decimais = DecimaisDoCampo(*tipo, f->displayFormat());
        // Decimal values leave the double for Currency here, before they become parameters.
        c.valor1 = QVariant::fromValue(platform::Currency::fromDouble(KvNumEditInicial->NumericValue()));
        c.valor2 = QVariant::fromValue(platform::Currency::fromDouble(KvNumEditFinal->NumericValue()));
        break;
    case TipoCampoFiltro::Inteiro:
        c.decimais = 0;
        // The cast cuts off a fraction instead of rounding it, so 12.9 becomes 12.
        c.valor1 = QVariant::fromValue(qint64(KvNumEditInicial->NumericValue()));
        c.valor2 = QVariant::fromValue(qint64(KvNumEditFinal->NumericValue()));
        break;
    case TipoCampoFiltro::Hora:
        // Both boxes are put in order first, since confirming does not have to take the focus away
        // from them, and fromString yields an invalid time for text that does not match HH:mm:ss.
        ValidaHora(MaskEditHoraIni);
        ValidaHora(MaskEditHoraFin);
        c.valor1 = QTime::fromString(MaskEditHoraIni->text(), QStringLiteral("HH:mm:ss"));
        c.valor2 = QTime::fromString(MaskEditHoraFin->text(), QStringLiteral("HH:mm:ss"));
        break;
    case TipoCampoFiltro::Data: {
        c.valor1 = DateTimePickerInicial->date();
        c.valor2 = DateTimePickerFinal->date();
        // ErroCondicao gets the condition once both dates are in it; a non-empty text is shown to
        // the user and no condition is made.
        const QString erro = ErroCondicao(c);
        if (!erro.isEmpty()) {
            shared::MostraMensagem(erro, platform::MessageKind::Error);
            return std::nullopt;
        }
        // A field with NASC in its name can be filtered by day and month instead of the full
        // dates, if the user answers yes.
        if (NomeContem(f->fieldName(), "NASC"))
            c.aniversario =
                shared::CaixaMensagem(QStringLiteral("Filtrar por dia/mês do nascimento ?"),
                                      QStringLiteral("Confirmação"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
        break;
    }
    case TipoCampoFiltro::Memo:
    case TipoCampoFiltro::Texto: {
        QString v = ComboBoxTexto->currentText();
        // The key handler refuses typed quotes in text fields, but pasted ones and those in memo
        // fields get this far.
        v.remove(QLatin1Char('"'));
        v.remove(QLatin1Char('\''));
        // The order decides the mode: whole field before beginning, and Contendo for whatever is
        // left, including no tick at all.
        c.modo = CheckBoxCampoInteiro->isChecked()   ? ModoTexto::CampoInteiro
                 : CheckBoxComecandoCom->isChecked() ? ModoTexto::ComecandoCom
                                                     : ModoTexto::Contendo;
        // Comparing the whole field keeps the blanks at either end, which may be part of the
        // value; the other modes drop them.
        c.texto = c.modo == ModoTexto::CampoInteiro ? v : v.trimmed();
        break;
    }
    }
    return c;
}

// Adds the new condition to the window's filters and reads the list again; when MontaCondicao
// gives none, the filters in force stay untouched. The inner block ends the life of ampulheta
// before the dialog is accepted.
void TFormPadraoFiltros::BitBtnFiltrarClick()
{
    shared::TFormPadraoBrowse &b = *FormBrowseExecucao;
    {
        shared::Ampulheta ampulheta;
        for (QPushButton *bt : {BitBtnFiltrar, BitBtnCancelar, BitBtnLimparFiltros})
            bt->setEnabled(false);
        const std::optional<CondicaoFiltro> c = MontaCondicao();
        // "Sim" replaces what is in force only when a new condition is made: the conditions and their
        // descriptions never part
        if (c) {
            if (RadioButtonTodos->isChecked()) {
                b.setSFiltrosAtivos(QString());
                b.sWhereBrowseTmp.clear();
                b.sBrowseTempDescricao.clear();
                b.setSWhereBrowse(QString());
                b.ParametrosWhereBrowse.clear();
                MemoFiltros->setPlainText(QString());
            }
            // The prefix comes from the number of parameters already held, so names of successive
            // conditions differ: with two present it is AF2. It is taken after the optional
            // clearing, which makes it AF0 again.
            const QString prefixo = QStringLiteral("AF%1").arg(b.ParametrosWhereBrowse.size());
            const shared::TCondicaoSQL sql = CondicaoParaSQL(*c, prefixo, camposDaJanela(b.CDSCADASTRO));
            const QString onde = b.sWhereBrowse();
            // An empty clause is replaced, otherwise the two are joined: "X" and a new "Y" give "X
            // and Y".
            b.setSWhereBrowse(onde.trimmed().isEmpty() ? sql.SQL : onde + QStringLiteral(" and ") + sql.SQL);
            b.ParametrosWhereBrowse += sql.Parametros;
            const QString d = semMarcas(DescricaoCondicao(*c));
            const QString descricoes = b.sFiltrosAtivos();
            // Descriptions are kept one per line; AplicaFiltroBrowse relies on the line breaks to
            // separate them in the status bar.
            b.setSFiltrosAtivos(descricoes.isEmpty() ? d : descricoes + QStringLiteral("\n") + d);
            // This has to follow the changes above, because it reads the clause, the parameters
            // and the descriptions from the window.
            AplicaFiltroBrowse(b, b.sOrderByBrowse);
        }
    }
    BitBtnFiltrar->setEnabled(true);
    BitBtnCancelar->setEnabled(true);
    accept();
}

void TFormPadraoFiltros::BitBtnLimparFiltrosClick()
{
    LimpaFiltrosBrowse(*FormBrowseExecucao);
    accept();
}

// Rewrites the text when DocumentoFormatado recognises a document number in it and leaves any
// other text alone.
void TFormPadraoFiltros::ComboBoxTextoExit()
{
    if (const auto doc = DocumentoFormatado(ComboBoxTexto->currentText()))
        ComboBoxTexto->setEditText(*doc);
}

// Brings the box to a complete time. What HoraDigitada cannot read is replaced by the server's
// time of day, so leaving the box empty also ends with a time in it.
void TFormPadraoFiltros::ValidaHora(QLineEdit *caixa)
{
    if (const auto h = HoraDigitada(caixa->text()))
        caixa->setText(*h);
    else
        caixa->setText(
            (horaServidor ? horaServidor() : QTime::currentTime()).toString(QStringLiteral("HH:mm:ss")));
}

// Enter is swallowed so that one not handled by eventFilter does not reach QDialog, which could
// press a default button.
void TFormPadraoFiltros::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// Handles focus and keys for the value boxes. Returning true stops the event there; everything not
// dealt with goes on to QDialog.
bool TFormPadraoFiltros::eventFilter(QObject *objeto, QEvent *event)
{
    const QEvent::Type tipo = event->type();
    if (tipo == QEvent::FocusIn) {
        // Entering an empty text box turns the filter button off, and entering any other watched
        // object turns it on.
        if (objeto == ComboBoxTexto->lineEdit() && ComboBoxTexto->currentText().trimmed().isEmpty())
            BitBtnFiltrar->setEnabled(false);
        else if (objeto != ComboBoxTexto->lineEdit())
            BitBtnFiltrar->setEnabled(true);
    }
    if (tipo == QEvent::FocusOut) {
        if (objeto == ComboBoxTexto->lineEdit())
            ComboBoxTextoExit();
        else if (objeto == MaskEditHoraIni || objeto == MaskEditHoraFin)
            ValidaHora(static_cast<QLineEdit *>(objeto));
    }
    if (tipo != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter) {
        // In the first box of a range Enter moves on to the next control instead of confirming;
        // the focus change also runs ValidaHora for the initial time.
        if (objeto == DateTimePickerInicial || objeto == KvNumEditInicial || objeto == MaskEditHoraIni) {
            focusNextChild();
            return true;
        }
        // Enter clicks the button while the focus is still in the box, so the clean-up done on
        // losing the focus has to be done here beforehand.
        if (objeto == MaskEditHoraFin)
            ValidaHora(MaskEditHoraFin);
        if (objeto == ComboBoxTexto->lineEdit())
            ComboBoxTextoExit();
        if (objeto == ComboBoxTexto->lineEdit() || objeto == DateTimePickerFinal ||
            objeto == KvNumEditFinal || objeto == MaskEditHoraFin) {
            // The key is consumed even when the button is disabled, so Enter on an empty text does
            // nothing.
            if (BitBtnFiltrar->isEnabled())
                BitBtnFiltrar->click();
            return true;
        }
    }
    if (objeto == ComboBoxTexto->lineEdit()) {
        const Field *f = campo();
        if (k->text() == QLatin1String(".") && f && f->dataType() == platform::ftFloat) {
            ComboBoxTexto->lineEdit()->insert(QStringLiteral(","));
            return true;
        }
        if ((k->text() == QLatin1String("\"") || k->text() == QLatin1String("'")) && f &&
            TipoCampoDoDataSet(f->dataType()) == TipoCampoFiltro::Texto) {
            shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas"),
                                   platform::MessageKind::Warning);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

// Only the purchase order table has its query rebuilt here; other windows get just the new status
// text.
void AplicaFiltroBrowse(shared::TFormPadraoBrowse &browse, const QString &ordem)
{
    if (browse.stabela == QLatin1String("TB_PED_COMPRA_ORDEM")) {
        // Three separate sources restrict the list; blank ones are left out so that the query gets
        // no empty condition.
        QStringList pecas;
        for (const QString &p : {browse.sWhereBrowse(), browse.sWhereBrowseTmp, browse.sWhereBrowseProcura})
            if (!p.trimmed().isEmpty())
                pecas << p.trimmed();
        const QString sql = TConsultasBrowse::OrdensCompra(pecas, ordem);
        // The client data set and its query are closed before the SQL is exchanged. The parameters
        // are bound after setSql, so they meet the names in the new text, and before open, which
        // reads the rows.
        browse.CDSCADASTRO.close();
        browse.QRYCADASTRO->close();
        browse.QRYCADASTRO->setSql(sql);
        shared::VinculaParametrosFiltro(*browse.QRYCADASTRO, browse.ParametrosWhereBrowse);
        browse.CDSCADASTRO.open();
    }
    // The QString copy is needed because replace changes its object in place; the window keeps its
    // line breaks while the bar shows "A, B" for "A\nB".
    browse.PainelBrowse(0)->setText(
        QStringLiteral("Filtros: ") + browse.sBrowseTempDescricao + QLatin1Char(' ') +
        QString(browse.sFiltrosAtivos()).replace(QLatin1Char('\n'), QStringLiteral(", ")));
}

// The where clause and its parameters are emptied together, as parameters without their conditions
// would have nothing to bind to. The reading comes last because it uses the emptied values.
void LimpaFiltrosBrowse(shared::TFormPadraoBrowse &browse)
{
    browse.setSWhereBrowse(QString());
    browse.setSFiltrosAtivos(QString());
    browse.ParametrosWhereBrowse.clear();
    browse.sWhereBrowseProcura.clear();
    browse.sPesquisasAtivas.clear();
    browse.PainelBrowse(1)->clear();
    AplicaFiltroBrowse(browse, browse.sOrderByBrowse);
}

} // namespace tavil::backoffice
