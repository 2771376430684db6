/*
 * Builds and drives two picker dialogs on top of a base form that supplies the query, the dataset
 * and the save and cancel buttons. The first collects several purchases: its list is opened once,
 * a search merely changes a client-side filter, and marks are written into the rows themselves
 * while an in-memory table mirrors them for display. The second settles on one sale invoice: each
 * search closes and reopens the query, and the choice is whichever row is current. Both receive
 * Enter through event filters, close through done() with a result code, and leave the outcome to
 * be read from their getters.
 */
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "backoffice/documents/purchase/rules/cadastros_nfcompra.h"
#include "platform/dataset/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice::purchase_form {

using platform::dataset::GridColumn;
using platform::dataset::RecordView;

namespace {

bool Enter(QEvent *evento)
{
    // The type test has to come before the cast, since key() exists only on key events.
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(evento)->key();
    // Qt reports the main key as Key_Return and the one on the numeric keypad as Key_Enter, so
    // both are accepted.
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Creates the search field both pickers share. The edit belongs to pai, while filtro must be an
// object whose eventFilter recognises the returned pointer, because Enter is handled there and not
// by a signal.
QLineEdit *CampoNumero(QWidget *pai, QObject *filtro)
{
    auto *l = new QLabel(QStringLiteral("Número da NF:"), pai);
    l->move(8, 10);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("maskPesquisa"));
    e->setGeometry(100, 6, 120, 22);
    shared::AtivaEntradaNumerica(e);
    e->installEventFilter(filtro);
    return e;
}

} // namespace

// --- origin picker --------------------------------------------------------------------------------------

TFormNFCompra_Pesquisa_Origem::TFormNFCompra_Pesquisa_Origem(QWidget *parent, platform::db::Connection &conexao)
    : TFPadraoFormGeral(parent, &conexao)
{
    setObjectName(QStringLiteral("FormNFCompra_Pesquisa_Origem"));
    setWindowTitle(QStringLiteral("Pesquisa da NF de compra de origem"));
    resize(640, 460);
    QWidget *c = Conteudo();
    maskPesquisa = CampoNumero(c, this);
    DBGridNotas = new platform::ui::DBGrid(c);
    DBGridNotas->setObjectName(QStringLiteral("DBGridNotas"));
    DBGridNotas->setDataSource(DSALTERACAO);
    DBGridNotas->setColumns({GridColumn{QStringLiteral("CHECADO"), QStringLiteral("Marcar"), 50},
                             GridColumn{QStringLiteral("NF_NUMERO"), QStringLiteral("Número NF"), 80},
                             GridColumn{QStringLiteral("NF_SERIE"), QStringLiteral("Série"), 45},
                             GridColumn{QStringLiteral("NF_MODELO"), QStringLiteral("Modelo"), 50},
                             GridColumn{QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 250},
                             GridColumn{QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão"), 90}});
    DBGridNotas->setGeometry(8, 34, 610, 150); // six purchases at a time
    DBCheckBoxMarcarItemComanda = new QCheckBox(QStringLiteral("Marcar a nota atual"), c);
    DBCheckBoxMarcarItemComanda->setObjectName(QStringLiteral("DBCheckBoxMarcarItemComanda"));
    DBCheckBoxMarcarItemComanda->move(8, 190);
    // clicked, not toggled: Qt emits clicked for a user's action but not for setChecked.
    // DSALTERACAODataChange can therefore refresh the box when the cursor moves without marking or
    // unmarking the new row.
    connect(DBCheckBoxMarcarItemComanda, &QCheckBox::clicked, this,
            &TFormNFCompra_Pesquisa_Origem::DBCheckBoxMarcarItemComandaClick);
    auto *titulo = new QLabel(QStringLiteral("Notas selecionadas"), c);
    titulo->move(8, 218);
    for (const auto &[nome, tamanho] : {std::pair{"NF_NUMERO", 100}, {"NF_SERIE", 100}, {"NF_MODELO", 100},
                                        {"FORNECEDOR", 100}})
        Mem.addField(QString::fromLatin1(nome), platform::ftString, tamanho);
    Mem.addField(QStringLiteral("DT_EMISSAO"), platform::ftDateTime);
    // The table is created from the fields added above, so a new column has to be added before
    // this call.
    Mem.createDataSet();
    m_dsMem = new platform::dataset::DataSource(this);
    m_dsMem->setDataSet(&Mem);
    DBGridSelecionadas = new platform::ui::DBGrid(c);
    DBGridSelecionadas->setObjectName(QStringLiteral("DBGridSelecionadas"));
    DBGridSelecionadas->setDataSource(m_dsMem);
    DBGridSelecionadas->setColumns({GridColumn{QStringLiteral("NF_NUMERO"), QStringLiteral("Número NF"), 80},
                                    GridColumn{QStringLiteral("NF_SERIE"), QStringLiteral("Série"), 45},
                                    GridColumn{QStringLiteral("NF_MODELO"), QStringLiteral("Modelo"), 50},
                                    GridColumn{QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor"), 250},
                                    GridColumn{QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão"), 90}});
    DBGridSelecionadas->setGeometry(8, 236, 610, 130);
    // Connected at the end because the slot writes to the check box, which has to exist by then.
    connect(DSALTERACAO, &platform::dataset::DataSource::dataChanged, this,
            &TFormNFCompra_Pesquisa_Origem::DSALTERACAODataChange);
}

void TFormNFCompra_Pesquisa_Origem::FormShow()
{
    TFPadraoFormGeral::FormShow();
    // The list is loaded on the first show only. The marks live in its CHECADO column, so opening
    // it again here would replace the rows that carry them.
    if (!m_carregado) {
        QRYALTERACAO->setSql(TCadastrosNFCompra::SqlComprasOrigem());
        CDSALTERACAO.open();
        m_carregado = true;
        Filtra(-1); // nothing shown until a number is searched
    }
    maskPesquisa->setFocus();
    DSALTERACAODataChange();
}

// Narrows the open list without going back to the database. A negative number matches no row:
// Filtra(-1) empties the view, while Filtra(120) shows each purchase numbered 120, whatever its
// supplier or series. The lambda captures numero by value because the dataset goes on using it
// after this method has returned.
void TFormNFCompra_Pesquisa_Origem::Filtra(qint64 numero)
{
    CDSALTERACAO.setFilter([numero](const RecordView &r) {
        return numero >= 0 && r.value(QStringLiteral("NF_NUMERO")).toLongLong() == numero;
    });
    CDSALTERACAO.setFiltered(true);
    CDSALTERACAO.first();
    // Called directly so that the save button and the check box match the new view, including when
    // it is empty.
    DSALTERACAODataChange();
}

void TFormNFCompra_Pesquisa_Origem::maskPesquisaKeyPress()
{
    // Blank text leaves the current view as it is. Leading zeros make no difference: "000123" is
    // searched as 123.
    const QString texto = maskPesquisa->text().trimmed();
    if (!texto.isEmpty())
        Filtra(texto.toLongLong());
}

void TFormNFCompra_Pesquisa_Origem::DBCheckBoxMarcarItemComandaClick()
{
    // Qt has already flipped the box when this slot runs, so with no current row the tick has to
    // be taken back.
    if (!CDSALTERACAO.active() || CDSALTERACAO.isEmpty()) {
        DBCheckBoxMarcarItemComanda->setChecked(false);
        return;
    }
    // Read before the row is posted, because a data change runs DSALTERACAODataChange, which sets
    // the box again from CHECADO.
    const bool marca = DBCheckBoxMarcarItemComanda->isChecked();
    auto texto = [this](const char *campo) {
        return CDSALTERACAO.fieldByName(QString::fromLatin1(campo)).asString();
    };
    CDSALTERACAO.edit();
    CDSALTERACAO.fieldByName(QStringLiteral("CHECADO")).setAsString(marca ? QStringLiteral("S") : QStringLiteral("N"));
    CDSALTERACAO.post();
    // No check for an existing copy is made before appending. The box mirrors CHECADO, so a click
    // that leaves it ticked comes from a row that was not marked.
    if (marca) {
        Mem.append();
        for (const char *campo : {"NF_NUMERO", "NF_SERIE", "NF_MODELO", "FORNECEDOR"})
            Mem.fieldByName(QString::fromLatin1(campo)).setAsString(texto(campo));
        Mem.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(CDSALTERACAO.fieldByName(QStringLiteral("DT_EMISSAO")).value());
        Mem.post();
    } else if (Mem.locate(QStringLiteral("NF_NUMERO;NF_SERIE;NF_MODELO"),
                          {texto("NF_NUMERO"), texto("NF_SERIE"), texto("NF_MODELO")})) {
        // locate has moved Mem's cursor to the matching row, and that is the row deleted.
        Mem.deleteRecord();
    }
}

// Brings the save button and the check box in line with the current row. A closed dataset and an
// empty view are treated alike: saving is disabled and the box is unticked. fieldByName is reached
// only when there is a row to read.
void TFormNFCompra_Pesquisa_Origem::DSALTERACAODataChange()
{
    const bool atual = CDSALTERACAO.active() && !CDSALTERACAO.isEmpty();
    btngravar->setEnabled(atual);
    DBCheckBoxMarcarItemComanda->setChecked(
        atual && CDSALTERACAO.fieldByName(QStringLiteral("CHECADO")).asString() == QLatin1String("S"));
}

void TFormNFCompra_Pesquisa_Origem::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // The button's enabled state serves as the permission to close, so the dialog stays open if
    // the button is disabled when the base handler returns.
    if (btngravar->isEnabled())
        done(platform::ui::mrOk);
}

// Collects the marks of all searches, not just those in view. If purchase 10 was marked under
// number 120 and purchase 11 under number 345, only the second is visible after the last search,
// yet both ids are returned. A list that was never opened gives an empty result.
QList<int> TFormNFCompra_Pesquisa_Origem::Marcadas() const
{
    QList<int> ids;
    if (!CDSALTERACAO.active())
        return ids;
    // Switching the filter is not a const operation, but the method is const to its callers; the
    // filter state is put back before returning.
    auto &cds = const_cast<platform::dataset::ClientDataSet &>(CDSALTERACAO);
    const bool filtrado = cds.filtered();
    cds.setFiltered(false);
    // The column positions are looked up once, outside the loop, and the rows are then read by
    // index.
    const int id = cds.fieldByName(QStringLiteral("ID_NFCOMPRA")).index();
    const int checado = cds.fieldByName(QStringLiteral("CHECADO")).index();
    for (int i = 0; i < cds.recordCount(); ++i)
        if (cds.valueAt(i, checado).toString() == QLatin1String("S"))
            ids << cds.valueAt(i, id).toInt();
    cds.setFiltered(filtrado);
    return ids;
}

bool TFormNFCompra_Pesquisa_Origem::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes the key, so Enter runs the search and does not travel on to the edit
    // or the dialog.
    if (objeto == maskPesquisa && Enter(evento)) {
        maskPesquisaKeyPress();
        return true;
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

// --- adjustment picker ----------------------------------------------------------------------------------

TFNFCompraAjuste::TFNFCompraAjuste(QWidget *parent, platform::db::Connection &conexao)
    : TFPadraoFormGeral(parent, &conexao)
{
    setObjectName(QStringLiteral("FNFCompraAjuste"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Ajuste / Complementar"));
    resize(640, 440);
    QWidget *c = Conteudo();
    maskPesquisa = CampoNumero(c, this);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), c);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setGeometry(230, 5, 90, 24);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFNFCompraAjuste::btnSelecionarClick);
    DBGridNotas = new platform::ui::DBGrid(c);
    DBGridNotas->setObjectName(QStringLiteral("DBGridNotas"));
    DBGridNotas->setDataSource(DSALTERACAO);
    DBGridNotas->setColumns({GridColumn{QStringLiteral("NF_NUMERO"), QStringLiteral("Número NF"), 80},
                             GridColumn{QStringLiteral("NF_SERIE"), QStringLiteral("Série NF"), 60},
                             GridColumn{QStringLiteral("NF_MODELO"), QStringLiteral("Modelo NF"), 65},
                             GridColumn{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 270},
                             GridColumn{QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão"), 90}});
    DBGridNotas->setGeometry(8, 34, 610, 150);
    // Lets eventFilter see Enter on the grid, where it saves; a double-click merely puts the
    // invoice number in the label.
    DBGridNotas->installEventFilter(this);
    connect(DBGridNotas, &platform::ui::DBGrid::dblClick, this, &TFNFCompraAjuste::btnSelecionarClick);
    lblNFSeleciona = new QLabel(QStringLiteral("NF Selecionada:"), c);
    lblNFSeleciona->setObjectName(QStringLiteral("lblNFSeleciona"));
    lblNFSeleciona->setMinimumWidth(300);
    lblNFSeleciona->move(8, 192);
    auto *rotulo = new QLabel(QStringLiteral("Finalidade"), c);
    rotulo->move(8, 216);
    cbxFinalidade = new QComboBox(c);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    // Both the order and the leading digit matter: MostraEscolhida selects by position and
    // Finalidade() reads the first character. Purpose 2 selects index 1, "2 - Complementar", which
    // reads back as 2.
    cbxFinalidade->addItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Complementar"), QStringLiteral("3 - Ajuste")});
    cbxFinalidade->setGeometry(80, 212, 180, 24);
    auto *info = new QLabel(QStringLiteral("Informações Adicionais de Interesse ao Fisco"), c);
    info->move(8, 244);
    redtINF_ADIC = new QTextEdit(c);
    redtINF_ADIC->setObjectName(QStringLiteral("redtINF_ADIC"));
    redtINF_ADIC->setGeometry(8, 262, 610, 90);
    redtINF_ADIC->setTabChangesFocus(true);
    connect(redtINF_ADIC, &QTextEdit::textChanged, this, [this] {
        const QString t = redtINF_ADIC->toPlainText();
        // Calling setPlainText here emits textChanged again; the second pass finds exactly 2000
        // characters and stops. A text of 2005 characters loses its last 5. The cursor is then
        // moved because setPlainText puts it back at the start.
        if (t.size() > 2000) {
            redtINF_ADIC->setPlainText(t.left(2000));
            redtINF_ADIC->moveCursor(QTextCursor::End);
        }
    });
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), c);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnExcluir->setGeometry(8, 360, 90, 24);
    connect(btnExcluir, &QPushButton::clicked, this, &TFNFCompraAjuste::btnExcluirClick);
    btnCancelar->setVisible(true);
    connect(DSALTERACAO, &platform::dataset::DataSource::dataChanged, this, &TFNFCompraAjuste::DSALTERACAODataChange);
}

// Unlike the origin picker, nothing is loaded here: the list stays as MostraEscolhida or an
// earlier search left it.
void TFNFCompraAjuste::FormShow()
{
    TFPadraoFormGeral::FormShow();
    shared::CopiaGlifos(
        {{btnCancelar, QStringLiteral("BitBtnCancelar")}, {btnExcluir, QStringLiteral("BitBtnExcluir")}});
    maskPesquisa->setFocus();
    DSALTERACAODataChange();
}

void TFNFCompraAjuste::maskPesquisaKeyPress()
{
    const QString texto = maskPesquisa->text().trimmed();
    if (texto.isEmpty())
        return;
    // Closed first so that the open() below fetches with the newly prepared query. Blank text
    // returns before this point and keeps the previous list.
    CDSALTERACAO.close();
    TCadastrosNFCompra::PreparaVendasDoNumero(*QRYALTERACAO, texto.toLongLong());
    CDSALTERACAO.open();
    DSALTERACAODataChange();
}

// Each argument is applied on its own. An id of zero or less leaves the list alone, a purpose
// outside the combo's range (0 or 4, for example) keeps the current entry, and the text is
// replaced in every case.
void TFNFCompraAjuste::MostraEscolhida(int idNFVenda, int finalidade, const QString &informacaoFisco)
{
    if (idNFVenda > 0) {
        CDSALTERACAO.close();
        TCadastrosNFCompra::PreparaVendaDoId(*QRYALTERACAO, idNFVenda);
        CDSALTERACAO.open();
        // Has to follow open(), as the label is filled from the current row. If the id found
        // nothing, the label keeps its text.
        btnSelecionarClick();
        DSALTERACAODataChange();
    }
    if (finalidade >= 1 && finalidade <= cbxFinalidade->count())
        cbxFinalidade->setCurrentIndex(finalidade - 1);
    redtINF_ADIC->setPlainText(informacaoFisco);
}

// Updates the label and stores nothing: the choice itself is the dataset's current row, read
// through IdNFVenda().
void TFNFCompraAjuste::btnSelecionarClick()
{
    if (IdNFVenda() > 0)
        lblNFSeleciona->setText(QStringLiteral("NF Selecionada: ") +
                                CDSALTERACAO.fieldByName(QStringLiteral("NF_NUMERO")).asString());
}

void TFNFCompraAjuste::DSALTERACAODataChange()
{
    btnSelecionar->setEnabled(IdNFVenda() > 0);
}

void TFNFCompraAjuste::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // Saving without a current invoice closes the dialog as a cancellation instead of refusing to
    // close.
    if (btngravar->isEnabled())
        done(IdNFVenda() > 0 ? platform::ui::mrOk : platform::ui::mrCancel);
}

// Removes no data itself. It asks for confirmation and then closes with mrAbort, which tells the
// caller that deletion was requested; an answer other than yes leaves the dialog open.
void TFNFCompraAjuste::btnExcluirClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão definitiva do cadastro selecionado?"),
                              QStringLiteral("Exclusão"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    lblNFSeleciona->setText(QStringLiteral("NF Selecionada:"));
    done(platform::ui::mrAbort);
}

void TFNFCompraAjuste::btnCancelarClick()
{
    TFPadraoFormGeral::btnCancelarClick();
    // The label is put back to its bare caption so that it no longer names an invoice if the form
    // is shown again.
    lblNFSeleciona->setText(QStringLiteral("NF Selecionada:"));
    done(platform::ui::mrCancel);
}

// Zero stands for a closed list, an empty list and a null id alike, so callers need just one test,
// > 0.
int TFNFCompraAjuste::IdNFVenda() const
{
    if (!CDSALTERACAO.active() || CDSALTERACAO.isEmpty())
        return 0;
    const auto &f = CDSALTERACAO.fieldByName(QStringLiteral("ID_NFVENDA"));
    return f.isNull() ? 0 : f.asInteger();
}

int TFNFCompraAjuste::Finalidade() const
{
    // Depends on each combo entry starting with its one-digit code.
    return cbxFinalidade->currentText().left(1).toInt();
}

QString TFNFCompraAjuste::InformacaoFisco() const
{
    return redtINF_ADIC->toPlainText();
}

bool TFNFCompraAjuste::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == maskPesquisa && Enter(evento)) {
        maskPesquisaKeyPress();
        return true;
    }
    // Enter on the grid goes through btngravarClick, so it meets the same enabled check as a click
    // on the button.
    if (objeto == DBGridNotas && Enter(evento)) {
        btngravarClick();
        return true;
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice::purchase_form
