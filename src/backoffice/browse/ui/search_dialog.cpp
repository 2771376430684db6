/*
 * Runs the browse's search dialog, which turns a typed text into an SQL condition and narrows the
 * searched list to it. AbreProcura sets the starting text and executes the dialog; the search
 * button or Enter calls BitBtnPesquisarClick, which adapts the text to the column, builds a
 * condition through PesquisaCampo or a loop over the columns, and applies it with pesquisa.
 * Browse.sComponentePesquisa tells which list or note is searched and must be set before opening.
 * Searches that find rows pile up in Browse.Filtro, while one that finds nothing clears them all.
 * Closing saves the history and the match mode.
 */
#include "backoffice/browse/ui/search_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "backoffice/browse/browse_dialog_rules.h"
#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "platform/core/format.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice {

using platform::dataset::Field;

namespace {

// Removes the characters » and « from a column title, so they show neither in the field list nor
// in the search label.
QString semMarcas(QString t)
{
    t.remove(QChar(0x00BB));
    t.remove(QChar(0x00AB));
    return t;
}

// A null field counts as not text, so the result of campoEscolhido can be passed untested.
bool ehTexto(const Field *f)
{
    return f && TipoCampoDoDataSet(f->dataType()) == TipoCampoFiltro::Texto;
}

// True for decimal and whole-number columns. A null field leaves t empty, and an empty optional
// equals neither value, so the answer is false.
bool ehNumero(const Field *f)
{
    const auto t = f ? TipoCampoDoDataSet(f->dataType()) : std::nullopt;
    return t == TipoCampoFiltro::Decimal || t == TipoCampoFiltro::Inteiro;
}

bool ehDecimal(const Field *f)
{
    return f && TipoCampoDoDataSet(f->dataType()) == TipoCampoFiltro::Decimal;
}

} // namespace

// The browse is both the Qt parent and the object every search works on, so it must outlive the
// dialog.
TFormProcura::TFormProcura(TFormBrowse &browse) : QDialog(&browse), Browse(browse)
{
    setObjectName(QStringLiteral("FormProcura"));
    setWindowTitle(QStringLiteral("Procurar"));
    auto *grade = new QVBoxLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Campo"), this));
    auto *linha = new QHBoxLayout;
    cbbNomeCampo = new QComboBox(this);
    cbbNomeCampo->setObjectName(QStringLiteral("cbbNomeCampo"));
    cbbNomeCampo->setMinimumWidth(220);
    chkPesqTodas = new QCheckBox(QStringLiteral("Pesquisar em Todos os campos"), this);
    chkPesqTodas->setObjectName(QStringLiteral("chkPesqTodas"));
    linha->addWidget(cbbNomeCampo, 1);
    linha->addWidget(chkPesqTodas);
    grade->addLayout(linha);
    grade->addWidget(new QLabel(QStringLiteral("Digite a informação a ser pesquisada"), this));
    ComboBoxTexto = new QComboBox(this);
    ComboBoxTexto->setObjectName(QStringLiteral("ComboBoxTexto"));
    ComboBoxTexto->setEditable(true);
    // Stops Qt from adding the typed text to the list on Enter; adicionaHistorico adds it after a
    // search, without duplicates.
    ComboBoxTexto->setInsertPolicy(QComboBox::NoInsert);
    // The line edit receives the keys first, so the filter sits on it; the dialog's keyPressEvent
    // would only see the keys the edit lets through.
    ComboBoxTexto->lineEdit()->installEventFilter(this);
    grade->addWidget(ComboBoxTexto);
    PanelOpcoes = new QWidget(this);
    PanelOpcoes->setObjectName(QStringLiteral("PanelOpcoes"));
    auto *opcoes = new QHBoxLayout(PanelOpcoes);
    opcoes->setContentsMargins(0, 0, 0, 0);
    CheckBoxCampoInteiro = new QCheckBox(QStringLiteral("Campo inteiro"), PanelOpcoes);
    CheckBoxCampoInteiro->setObjectName(QStringLiteral("CheckBoxCampoInteiro"));
    CheckBoxComecandoCom = new QCheckBox(QStringLiteral("Começando com"), PanelOpcoes);
    CheckBoxComecandoCom->setObjectName(QStringLiteral("CheckBoxComecandoCom"));
    CheckBoxContendo = new QCheckBox(QStringLiteral("Contendo"), PanelOpcoes);
    CheckBoxContendo->setObjectName(QStringLiteral("CheckBoxContendo"));
    CheckBoxComecandoCom->setChecked(true);
    for (QCheckBox *c : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo}) {
        opcoes->addWidget(c);
        // clicked, unlike toggled, answers only to the user, so the setChecked calls here and in
        // DefineTipoPesquisa do not come back into this handler.
        connect(c, &QCheckBox::clicked, this, [this, c](bool marcado) {
            // Clicking the checked box would leave all three off, so it is checked again: the
            // boxes act as radio buttons and one mode is always chosen.
            if (!marcado) {
                c->setChecked(true);
                return;
            }
            for (QCheckBox *o : {CheckBoxCampoInteiro, CheckBoxComecandoCom, CheckBoxContendo})
                if (o != c)
                    o->setChecked(false);
        });
    }
    grade->addWidget(PanelOpcoes);
    lblInfo = new QLabel(
        QStringLiteral("* A procura em campos data, hora, números e valores será por \"Campo inteiro\""),
        this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: red"));
    lblInfo->hide();
    grade->addWidget(lblInfo);
    auto *botoes = new QHBoxLayout;
    BitBtnLimparProcura = new QPushButton(QStringLiteral("Limpar"), this);
    BitBtnLimparProcura->setObjectName(QStringLiteral("BitBtnLimparProcura"));
    BitBtnLimparProcura->setToolTip(QStringLiteral("Limpar pesquisas anteriores"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    BitBtnPesquisar->setObjectName(QStringLiteral("BitBtnPesquisar"));
    // In a QDialog an auto-default button takes Enter when it has the focus; with this off, Enter
    // reaches keyPressEvent and always means search.
    for (QPushButton *b : {BitBtnLimparProcura, BitBtnCancelar, BitBtnPesquisar})
        b->setAutoDefault(false);
    botoes->addWidget(BitBtnLimparProcura);
    botoes->addStretch(1);
    botoes->addWidget(BitBtnCancelar);
    botoes->addWidget(BitBtnPesquisar);
    grade->addLayout(botoes);
    connect(BitBtnLimparProcura, &QPushButton::clicked, this, [this] { BitBtnLimparProcuraClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtnPesquisar, &QPushButton::clicked, this, [this] { BitBtnPesquisarClick(); });
    connect(cbbNomeCampo, &QComboBox::currentIndexChanged, this, [this] { RegraMudancaCampo(); });
    connect(chkPesqTodas, &QCheckBox::toggled, this, [this](bool marcado) {
        cbbNomeCampo->setEnabled(!marcado);
        RegraMudancaCampo();
    });
    resize(470, 190);
    // Takes the larger of the layout's size and 470 x 190 in each direction: a hint of 430 x 230
    // gives 470 x 230. It must come after the layout is filled, or the hint would be too small.
    setFixedSize(sizeHint().expandedTo(QSize(470, 190)));
}

// Finds the grid for the component being searched. The note has no grid and gives null, so callers
// must test the result; a name that is not recognised means the main grid.
platform::ui::DBGrid *TFormProcura::gradePesquisada() const
{
    const QString &c = Browse.sComponentePesquisa;
    if (c == QLatin1String("DBGrid1"))
        return Browse.detalhes->DBGrid1;
    if (c == QLatin1String("DBGrid2"))
        return Browse.detalhes->DBGrid2;
    if (c == QLatin1String("DBRichEditOBSERVACAO"))
        return nullptr;
    return Browse.DBGridPrincipal;
}

bool TFormProcura::pesquisaObservacao() const
{
    return Browse.sComponentePesquisa == QLatin1String("DBRichEditOBSERVACAO");
}

// Each searched component has its own filter name, which keeps a search in a detail list or in the
// note apart from one in the main list.
QString TFormProcura::NomeFiltroPesquisa() const
{
    const QString &c = Browse.sComponentePesquisa;
    if (c == QLatin1String("DBRichEditOBSERVACAO"))
        return QStringLiteral("PESQUISA_OBS");
    if (c == QLatin1String("DBGrid1"))
        return QStringLiteral("PESQUISA_1");
    if (c == QLatin1String("DBGrid2"))
        return QStringLiteral("PESQUISA_2");
    return QStringLiteral("PESQUISA");
}

// Contains is the fallback, used when neither of the first two boxes is checked.
int TFormProcura::TipoPesquisa() const
{
    if (CheckBoxCampoInteiro->isChecked())
        return shared::mfIgual;
    if (CheckBoxComecandoCom->isChecked())
        return shared::mfComecandoCom;
    return shared::mfContendo;
}

void TFormProcura::DefineTipoPesquisa(int modo)
{
    CheckBoxCampoInteiro->setChecked(modo == shared::mfIgual);
    CheckBoxComecandoCom->setChecked(modo == shared::mfComecandoCom);
    CheckBoxContendo->setChecked(modo == shared::mfContendo);
}

// The combo index is used directly as the shown column's index, which holds because FormShow adds
// one entry per shown column in grid order; adding, skipping or sorting entries would pick the
// wrong field. Null comes back when the note's dataset is closed, nothing is selected or the index
// is past the columns.
Field *TFormProcura::campoEscolhido() const
{
    if (pesquisaObservacao())
        return Browse.cdsModulo.active() ? Browse.cdsModulo.findField(QStringLiteral("OBSERVACAO")) : nullptr;
    platform::ui::DBGrid *g = gradePesquisada();
    const int i = cbbNomeCampo->currentIndex();
    return g && i >= 0 && i < g->columnCountShown() ? g->columnField(i) : nullptr;
}

void TFormProcura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it appears; the flag limits FormShow to the first, as a
    // second run would append the saved history again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormProcura::FormShow()
{
    shared::CopiaGlifos({{BitBtnCancelar, QStringLiteral("BitBtnCancelar")},
                         {BitBtnPesquisar, QStringLiteral("BitBtnProcurar")},
                         {BitBtnLimparProcura, QStringLiteral("bitbtnLimpar")}});
    const int modulo = shared::NumeroModulo(Browse.sModulo);
    const int funcionario = Browse.Filtro.IdFuncionario();
    platform::db::Connection &conexao = *Browse.Filtro.Conexao();
    const PreferenciasPesquisa pref = LePreferenciasPesquisa(conexao, modulo, funcionario);
    // Kept aside because adding the first item to an empty combo makes it current and overwrites
    // the text AbreProcura put there. It is restored after the history is loaded.
    const QString texto = ComboBoxTexto->currentText();
    {
        // clear, addItem and setCurrentIndex would each run RegraMudancaCampo on a half-filled
        // list; the signals are held back and the method is called once after this block.
        const QSignalBlocker bloqueio(cbbNomeCampo);
        cbbNomeCampo->clear();
        if (pesquisaObservacao()) {
            chkPesqTodas->hide();
            const Field *f = campoEscolhido();
            cbbNomeCampo->addItem(f ? f->displayLabel() : QStringLiteral("OBSERVACAO"));
        } else {
            chkPesqTodas->show();
            platform::ui::DBGrid *g = gradePesquisada();
            for (int c = 0; g && c < g->columnCountShown(); ++c)
                cbbNomeCampo->addItem(semMarcas(g->columnTitle(c)));
            const int atual = g && g->currentIndex().isValid() ? g->currentIndex().column() : 0;
            // Starts on the grid's current column, or on the first when there is none or its index
            // is past the list: column 7 of a list of 5 gives 0.
            cbbNomeCampo->setCurrentIndex(atual < cbbNomeCampo->count() ? atual : 0);
            // The toggled handler is held back too, so the state it would give the field list is
            // set by hand below.
            const QSignalBlocker b2(chkPesqTodas);
            chkPesqTodas->setChecked(pref.pesquisaTodas);
            cbbNomeCampo->setEnabled(!pref.pesquisaTodas);
        }
    }
    RegraMudancaCampo();
    ComboBoxTexto->addItems(pref.historico);
    ComboBoxTexto->setEditText(texto);
    // The starting mode is worked out from the module's saved type and the employee's
    // TIPO_PESQUISA parameter, and replaces the one checked in the constructor.
    DefineTipoPesquisa(ModoPesquisaInicial(
        pref.tipoModulo, shared::LeParametro(conexao, QStringLiteral("TIPO_PESQUISA"), funcionario)));
    ComboBoxTexto->setFocus();
    ComboBoxTexto->lineEdit()->selectAll();
}

// Fits the options and the text limit to the chosen column. It runs when the column or the
// all-columns box changes, and once from FormShow.
void TFormProcura::RegraMudancaCampo()
{
    lblInfo->hide();
    const bool todos = chkPesqTodas->isChecked() && !pesquisaObservacao();
    const Field *f = pesquisaObservacao() ? nullptr : campoEscolhido();
    // The match modes matter for text, so the panel hides for a single number or date column. It
    // stays when all columns are searched, since some of them may be text.
    PanelOpcoes->setVisible(!pesquisaObservacao() && (ehTexto(f) || todos));
    if (gradePesquisada() == Browse.DBGridPrincipal && todos)
        lblInfo->show();
    QLineEdit *edit = ComboBoxTexto->lineEdit();
    // 32767 is QLineEdit's own default and lifts the limit left by an earlier text column. A text
    // column is held to LimiteTextoCampo, with a minimum of 1; setMaxLength cuts a text already
    // longer than that.
    if (todos || !gradePesquisada() || !ehTexto(f))
        edit->setMaxLength(32767);
    else
        edit->setMaxLength(qMax(1, LimiteTextoCampo(f->fieldName(), f->size())));
    // Only a blank edit gets the starting zero; a text already typed is kept when the column
    // changes.
    if (!todos && f && f->dataType() == platform::ftFloat && ComboBoxTexto->currentText().trimmed().isEmpty())
        ComboBoxTexto->setEditText(QStringLiteral("0,00"));
}

// Searches are stored one per line and shown on one line: after "A" and then "B" the stored text
// has two lines and the label reads "Pesquisa: A, B".
void TFormProcura::AdicionaPesquisaAtiva(const QString &descricao)
{
    TFiltroBrowse &filtro = Browse.Filtro;
    const QString d = semMarcas(descricao);
    filtro.sPesquisasAtivas += (filtro.sPesquisasAtivas.isEmpty() ? QString() : QStringLiteral("\n")) + d;
    // replace changes the string it is called on, so it works on a copy; the stored text keeps its
    // line breaks.
    filtro.LabelPesquisas = QStringLiteral("Pesquisa: ") +
                            QString(filtro.sPesquisasAtivas).replace(QLatin1Char('\n'), QStringLiteral(", "));
    Browse.faixa->AjustarLabelPesquisas(filtro.LabelPesquisas, false);
}

// Applies the condition first and then looks for rows. With achouNaGrade the searched grid's own
// dataset decides, so a detail list can be empty while the browse is not; otherwise the main
// dataset decides. The description is added even when nothing is found, and BitBtnPesquisarClick
// then clears it.
bool TFormProcura::pesquisa(const shared::TCondicaoSQL &condicao, const QString &descricao, bool achouNaGrade)
{
    Browse.FiltraPesquisa(condicao, NomeFiltroPesquisa());
    platform::ui::DBGrid *g = gradePesquisada();
    const bool achou =
        achouNaGrade && g && g->dataSet() ? !g->dataSet()->isEmpty() : !Browse.cdsModulo.isEmpty();
    AdicionaPesquisaAtiva(descricao);
    return achou;
}

// Returns false both when no row is found and when no condition can be built; the caller treats
// the two alike.
bool TFormProcura::PesquisaCampo(const QString &texto)
{
    if (pesquisaObservacao()) {
        const Field *f = campoEscolhido();
        if (!f)
            return false;
        // The typed text travels as the parameter OBS_0 and only the field name is part of the
        // SQL. CONTAINING matches anywhere in the note regardless of case, so the match mode is
        // not consulted.
        const shared::TCondicaoSQL c{f->fieldName().toUpper() + QStringLiteral(" CONTAINING :OBS_0"),
                                     {{QStringLiteral("OBS_0"), texto}}};
        return pesquisa(
            c, f->displayLabel().toUpper() + QStringLiteral(" Contendo '") + texto + QLatin1Char('\''),
            false);
    }
    const Field *f = campoEscolhido();
    if (!f)
        return false;
    shared::TFiltro_Grid filtro;
    shared::MontaFiltroGrid(*f, TipoPesquisa(), texto, false, filtro);
    // An empty SQL means the text gave no condition for this field, so the browse is left as it
    // is.
    if (filtro.SQL.isEmpty())
        return false;
    return pesquisa({filtro.SQL, filtro.Parametros}, filtro.Texto, false);
}

void TFormProcura::adicionaHistorico(const QString &texto)
{
    // The comparison is exact and minds case, so "Rio" and "RIO" are kept as two entries.
    if (!texto.isEmpty() && ComboBoxTexto->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        ComboBoxTexto->addItem(texto);
}

// Takes one of three routes: the note, every shown column, or the chosen column. It returns true
// only after accepting the dialog; otherwise the dialog stays open for another try.
bool TFormProcura::BitBtnPesquisarClick()
{
    QString t = ComboBoxTexto->currentText();
    // Quotes become spaces instead of vanishing, so D'AGUA is searched as D AGUA. Only the local
    // copy changes, not the edit.
    t.replace(QLatin1Char('"'), QLatin1Char(' '));
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    bool achou = false;
    // A text made only of quotes and blanks is not searched; it goes straight to the not-found
    // path below.
    bool pesquisar = !t.trimmed().isEmpty();
    if (pesquisar && pesquisaObservacao()) {
        achou = PesquisaCampo(t);
    } else if (pesquisar && chkPesqTodas->isChecked()) {
        platform::ui::DBGrid *g = gradePesquisada();
        QStringList condicoes;
        shared::ParametrosFiltro valores;
        QString descricao;
        for (int c = 0; g && c < g->columnCountShown(); ++c) {
            const Field *f = g->columnField(c);
            if (!f)
                continue;
            shared::TFiltro_Grid filtro;
            try {
                // The column's index makes a name of its own, such as FT0 or FT3, because all the
                // conditions end up in one statement and their parameters must not share names.
                shared::MontaFiltroGrid(*f, TipoPesquisa(), t, true, filtro, QStringLiteral("FT%1").arg(c));
            } catch (const std::exception &) {
                continue; // a column the text cannot be compared with is skipped
            }
            if (filtro.SQL.isEmpty())
                continue;
            // The conditions are later joined by OR inside parentheses, so two columns give (A OR
            // B) and the group stays whole next to other conditions.
            condicoes << filtro.SQL;
            valores += filtro.Parametros;
            if (ehTexto(f))
                descricao =
                    QString(filtro.Texto)
                        .replace(f->displayLabel(), QStringLiteral("<TODOS OS CAMPOS>"), Qt::CaseInsensitive);
        }
        // no column takes the text: nothing to search
        if (!condicoes.isEmpty())
            achou = pesquisa(
                {QLatin1Char('(') + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')'), valores},
                descricao, true);
    } else if (pesquisar) {
        const Field *f = campoEscolhido();
        // In the main grid a document column is searched in its formatted form. Reducing the text
        // to digits first makes it the same whether or not the user typed the punctuation.
        if (f && gradePesquisada() == Browse.DBGridPrincipal &&
            (NomeContem(f->fieldName(), "CNPJ") || NomeContem(f->fieldName(), "CPF")))
            t = shared::FormataCnpjCpf(shared::ApenasNumeros(t));
        if (ehNumero(f)) {
            bool valido = false;
            // A decimal column is read as currency and the others as a 64-bit whole number, so a
            // value with decimals is refused in a whole-number column and becomes 0.
            if (ehDecimal(f)) {
                platform::Currency v;
                valido = platform::TryStrToCurr(t.trimmed(), &v);
            } else {
                std::int64_t v = 0;
                valido = platform::TryStrToInt64(t.trimmed(), &v);
            }
            if (!valido) {
                shared::MostraMensagem(QStringLiteral("Valor inválido, assumirá 0."),
                                       platform::MessageKind::Information);
                t = QStringLiteral("0");
            }
        } else if (f && TipoCampoDoDataSet(f->dataType()) == TipoCampoFiltro::Data) {
            // Today goes in as the reference for reading the typed date, and also replaces a text
            // that gives no valid date.
            QDate d = DataDigitada(t, Browse.Filtro.Hoje());
            if (!d.isValid()) {
                shared::MostraMensagem(QStringLiteral("Data inválida, assumirá data de hoje."),
                                       platform::MessageKind::Information);
                d = Browse.Filtro.Hoje();
            }
            t = d.toString(QStringLiteral("dd/MM/yyyy"));
            // The edit takes the full date, so the history keeps the day that was searched and not
            // the shorthand or invalid text typed.
            ComboBoxTexto->setEditText(t);
        } else if (f && NomeContem(f->fieldName(), "CNPJ")) {
            const QString digitos = shared::ApenasNumeros(t);
            // Only the full lengths, 11 digits for a CPF and 14 for a CNPJ, are validated; a part
            // such as the first 8 digits goes on to the search without this check.
            if (digitos.size() == 11 || digitos.size() == 14) {
                if (const auto doc = DocumentoFormatado(digitos)) {
                    t = *doc;
                    ComboBoxTexto->setEditText(t);
                } else {
                    shared::MostraMensagem(QStringLiteral("CPF ou CNPJ inválido."),
                                           platform::MessageKind::Information);
                    ComboBoxTexto->lineEdit()->selectAll();
                    ComboBoxTexto->setFocus();
                    // Keeps the refused document out of both the search and the history.
                    pesquisar = false;
                }
            }
        }
        if (pesquisar)
            achou = PesquisaCampo(t);
    }
    // Read from the edit again, since the date and document branches may have rewritten it; the
    // history gets what the user sees, not the local copy.
    if (pesquisar)
        adicionaHistorico(ComboBoxTexto->currentText());
    if (achou) {
        // accept leads to done, which saves the history, so the new text must already be in the
        // list.
        accept();
        return true;
    }
    shared::MostraMensagem(QStringLiteral("Não encontrado."), platform::MessageKind::Information);
    {
        shared::Ampulheta ampulheta;
        // The button stays off while the browse reloads, so a second search cannot start from it
        // meanwhile.
        BitBtnPesquisar->setEnabled(false);
        BitBtnLimparProcuraClick();
    }
    BitBtnPesquisar->setEnabled(true);
    return false;
}

void TFormProcura::BitBtnLimparProcuraClick()
{
    TFiltroBrowse &filtro = Browse.Filtro;
    // The search condition is emptied before Filtra, so the reload applies just the active
    // filters; in the other order the list would come back still narrowed. Texts and label follow,
    // so they match what is listed.
    filtro.sWhereBrowseProcura = {};
    Browse.Filtra(filtro.sFiltrosAtivos());
    filtro.sPesquisasAtivas.clear();
    filtro.LabelPesquisas.clear();
    Browse.faixa->AjustarLabelPesquisas(QString(), false);
    ComboBoxTexto->setFocus();
}

void TFormProcura::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click does nothing on a disabled button, so Enter is ignored while a failed search is
        // being cleared.
        BitBtnPesquisar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true consumes the key, and the rest goes on to the base class. Searches in the note
// skip these rules, so dots and quotes are typed there as they are.
bool TFormProcura::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto != ComboBoxTexto->lineEdit() || event->type() != QEvent::KeyPress || pesquisaObservacao())
        return QDialog::eventFilter(objeto, event);
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        BitBtnPesquisar->click();
        // Consumed here; otherwise the same Enter could go on to keyPressEvent and search twice.
        return true;
    }
    const bool todos = chkPesqTodas->isChecked();
    const Field *f = campoEscolhido();
    // Turns the dot, as typed on a numeric keypad, into the decimal comma for a floating-point
    // column. When all columns are searched the dot is kept, as it may belong to a text.
    if (k->text() == QLatin1String(".") && !todos && f && f->dataType() == platform::ftFloat) {
        ComboBoxTexto->lineEdit()->insert(QStringLiteral(","));
        return true;
    }
    // With a single column the quote is refused; with all columns it is refused when the column
    // left selected is text. One that gets in another way, such as by pasting, becomes a space in
    // BitBtnPesquisarClick.
    if (k->text() == QLatin1String("\"") && !(todos && !ehTexto(f))) {
        shared::MostraMensagem(QStringLiteral("Não é permitido digitar aspas."),
                               platform::MessageKind::Warning);
        return true;
    }
    return QDialog::eventFilter(objeto, event);
}

// Accepting, cancelling and closing the window all end here, so the history and the match mode are
// saved even when the search is given up. The flag limits the writing to the first call.
void TFormProcura::done(int resultado)
{
    if (!m_fechado) {
        m_fechado = true;
        platform::db::Connection &conexao = *Browse.Filtro.Conexao();
        const int modulo = shared::NumeroModulo(Browse.sModulo);
        const int funcionario = Browse.Filtro.IdFuncionario();
        QStringList itens;
        // Takes the whole list: the entries loaded by FormShow and those added since.
        for (int i = 0; i < ComboBoxTexto->count(); ++i)
            itens << ComboBoxTexto->itemText(i);
        GravaHistoricoPesquisa(conexao, modulo, funcionario, itens, chkPesqTodas->isChecked());
        GravaTipoPesquisa(conexao, modulo, funcionario, TipoPesquisaGravar(TipoPesquisa()));
    }
    QDialog::done(resultado);
}

void AbreProcura(TFormBrowse &browse)
{
    // The main list is what counts here, even when a detail list or the note is to be searched.
    if (browse.cdsModulo.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral(
                "Não há dados para serem pesquisados, se houverem dados cadastrados verifique os filtros."),
            platform::MessageKind::Information);
        return;
    }
    TFormProcura dialogo(browse);
    QString texto;
    const QString &c = browse.sComponentePesquisa;
    if (c == QLatin1String("DBRichEditOBSERVACAO")) {
        // Without a selection this is an empty string and the dialog opens blank.
        texto = browse.detalhes->DBRichEditOBSERVACAO->textCursor().selectedText();
    } else {
        platform::ui::DBGrid *g = c == QLatin1String("DBGrid1")   ? browse.detalhes->DBGrid1
                                  : c == QLatin1String("DBGrid2") ? browse.detalhes->DBGrid2
                                                                  : browse.DBGridPrincipal;
        const Field *f = g->currentIndex().isValid() ? g->columnField(g->currentIndex().column()) : nullptr;
        if (f && !f->isNull()) {
            // A decimal in the main grid is written with a comma and cut to the decimals of its
            // display format: 12.5 goes in as "12,500000" and the format supplies the number of
            // places. Other values use the field's plain text.
            if (g == browse.DBGridPrincipal && ehDecimal(f))
                texto = shared::FormataValorTexto(QString::number(f->asFloat(), 'f', 6).replace('.', ','),
                                                  QLatin1Char(','),
                                                  shared::CasasDecimaisFormato(f->displayFormat()), false);
            else
                texto = f->asString();
        }
    }
    // Must come before exec, because FormShow reads this text at the first show and puts it back
    // after loading the history.
    dialogo.ComboBoxTexto->setEditText(texto);
    dialogo.exec();
}

} // namespace tavil::backoffice
