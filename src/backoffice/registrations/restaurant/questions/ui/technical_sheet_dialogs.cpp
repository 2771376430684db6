/*
 * Edits technical sheet rows in memory: one dialog adds or changes a single input row, the other
 * replaces the rows of the current size by a copy of another size's. Both work directly on a
 * client dataset handed in by the caller, so their public fields must be set before FormShow runs.
 * In the first, a search fills a product dataset, a chosen row of it sets the unit and the cost,
 * and two linked quantity edits feed the saved value. In the second, the dataset's filter
 * separates the current size from the others and is switched off and on around the reads. Both
 * report success through Modal and done().
 */
#include "backoffice/registrations/restaurant/questions/ui/technical_sheet_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_search.h"
#include "backoffice/registrations/restaurant/questions/question_sql.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using shared::MostraMensagem;

// The search object belongs to the unique_ptr, while the data source and the widgets belong to Qt
// parents. These two lifetimes end at different moments, which is why the destructor has work to
// do.
TFCadFichaTecnica::TFCadFichaTecnica(QWidget *parent)
    : TFPadraoFormGeral(parent),
      FPesq_Produto(std::make_unique<TPesqProdutoConsulta>(shared::ConexaoOuPrincipal(nullptr))),
      m_dsProdutos(new platform::dataset::DataSource(this))
{
    setObjectName(QStringLiteral("FCadFichaTecnica"));
    setWindowTitle(QStringLiteral("Item da Ficha Técnica"));
    FPesq_Produto->SQLExtra = FiltroTipoPergunta(QString(), false, QString()).trimmed();
    FPesq_Produto->Tipos_Item = TiposPermitidosTexto();
    FPesq_Produto->Apenas_Tipo_Nenhum = false;
    auto *v = new QVBoxLayout(Conteudo());
    pnlProdutos = new QWidget(Conteudo());
    pnlProdutos->setObjectName(QStringLiteral("pnlProdutos"));
    auto *vp = new QVBoxLayout(pnlProdutos);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->addWidget(new QLabel(QStringLiteral("Produto (Matéria-Prima ou Embalagem)"), pnlProdutos));
    edtProduto = new QLineEdit(pnlProdutos);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    vp->addWidget(edtProduto);
    DBGridProdutos = new platform::ui::DBGrid(pnlProdutos);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    m_dsProdutos->setDataSet(&FPesq_Produto->DataSet());
    DBGridProdutos->setDataSource(m_dsProdutos);
    DBGridProdutos->setColumns({{QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto"), 420}});
    DBGridProdutos->setMaximumHeight(120);
    DBGridProdutos->hide();
    vp->addWidget(DBGridProdutos);
    v->addWidget(pnlProdutos);
    auto *g = new QGridLayout;
    LblQtd = new QLabel(QStringLiteral("Quantidade"), Conteudo());
    lblQtd2 = new QLabel(Conteudo());
    EditQtd = new QLineEdit(Conteudo());
    EditQtd2 = new QLineEdit(Conteudo());
    dbedtUNI_MEDIDA = new QLineEdit(Conteudo());
    edtPrecoCusto = new QLineEdit(Conteudo());
    EditQtd->setObjectName(QStringLiteral("EditQtd"));
    EditQtd2->setObjectName(QStringLiteral("EditQtd2"));
    dbedtUNI_MEDIDA->setObjectName(QStringLiteral("dbedtUNI_MEDIDA"));
    edtPrecoCusto->setObjectName(QStringLiteral("edtPrecoCusto"));
    EditQtd->setMaxLength(6);
    EditQtd2->setMaxLength(6);
    // Unit and cost are outputs: EscolheProduto writes the first and EditQtdChange the second, so
    // typing in them would be overwritten.
    dbedtUNI_MEDIDA->setReadOnly(true);
    edtPrecoCusto->setReadOnly(true);
    g->addWidget(LblQtd, 0, 0);
    g->addWidget(lblQtd2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Unidade"), Conteudo()), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Custo"), Conteudo()), 0, 3);
    g->addWidget(EditQtd, 1, 0);
    g->addWidget(EditQtd2, 1, 1);
    g->addWidget(dbedtUNI_MEDIDA, 1, 2);
    g->addWidget(edtPrecoCusto, 1, 3);
    v->addLayout(g);
    // The second quantity starts hidden because no unit is known yet; AjustaUnidadeQuantidade
    // shows it when the product's unit calls for it.
    EditQtd2->hide();
    lblQtd2->hide();
    // The key rules and the tidying on focus loss live in eventFilter, so an edit left out here
    // would accept any character.
    edtProduto->installEventFilter(this);
    EditQtd->installEventFilter(this);
    EditQtd2->installEventFilter(this);
    // These signals also fire on setText from code, not just on typing. EditQtdChange and
    // EditQtd2Change therefore need their guards to avoid calling each other in a circle.
    connect(EditQtd, &QLineEdit::textChanged, this, [this] { EditQtdChange(); });
    connect(EditQtd2, &QLineEdit::textChanged, this, [this] { EditQtd2Change(); });
    connect(DBGridProdutos, &platform::ui::DBGrid::dblClick, this, [this] { EscolheProduto(); });
    resize(520, 260);
}

// Members are destroyed after this body but before the base class deletes the Qt children. Without
// detaching, the grid and the data source would for a moment point at a dataset that FPesq_Produto
// had already freed.
TFCadFichaTecnica::~TFCadFichaTecnica()
{
    DBGridProdutos->setDataSource(nullptr);
    m_dsProdutos->setDataSet(nullptr);
}

// A product counts as present only when one was chosen and the search still stands on a row. Rows
// merely listed in the grid do not count, because Pesquisa clears m_escolhido first.
bool TFCadFichaTecnica::temProduto() const
{
    auto &d = FPesq_Produto->DataSet();
    return m_escolhido && d.active() && !d.isEmpty();
}

// Whole units apply to a chosen product not flagged "S" in VENDA_FRACIONADA, and only while the
// second quantity is hidden. isHidden() is used since it tells whether the edit itself was hidden,
// even when the window is not on screen yet; isVisible() would be false then for both cases.
bool TFCadFichaTecnica::vendaInteira() const
{
    return temProduto() &&
           FPesq_Produto->DataSet().fieldByName(QStringLiteral("VENDA_FRACIONADA")).asString() !=
               QLatin1String("S") &&
           EditQtd2->isHidden();
}

void TFCadFichaTecnica::Pesquisa()
{
    // The search replaces the rows, so the earlier choice must stop counting before it runs. If
    // nothing is chosen afterwards, btngravarClick refuses the save.
    m_escolhido = false;
    FPesq_Produto->pesquisa(edtProduto->text());
    // When the text settles on one row, it is taken at once and the grid stays out of the way.
    // Otherwise the grid appears if there are rows to pick from, and an empty result hides it.
    if (FPesq_Produto->escolhe(edtProduto->text())) {
        EscolheProduto();
        return;
    }
    DBGridProdutos->setVisible(!FPesq_Produto->DataSet().isEmpty());
}

// Reached from a search, a double click, Enter and FormShow. With no current row it leaves
// everything as it was.
void TFCadFichaTecnica::EscolheProduto()
{
    auto &d = FPesq_Produto->DataSet();
    if (!d.active() || d.isEmpty())
        return;
    m_escolhido = true;
    // The edit receives the trimmed description because btngravarClick compares it with the row's:
    // text changed after the choice no longer names the chosen product.
    edtProduto->setText(d.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString().trimmed());
    DBGridProdutos->hide();
    dbedtUNI_MEDIDA->setText(d.fieldByName(QStringLiteral("UNI_MEDIDA")).asString());
    // The unit text must already be in its edit, since this call reads it from there.
    // EditQtdChange follows explicitly because the quantity text may not have changed, and then no
    // signal would refresh the cost for the new product.
    AjustaUnidadeQuantidade();
    EditQtdChange();
}

void TFCadFichaTecnica::AjustaUnidadeQuantidade()
{
    // The namespace qualifier is required: inside the class the plain name finds this method,
    // which takes no arguments, and hides the free function.
    const TUnidadeQuantidade u = backoffice::AjustaUnidadeQuantidade(dbedtUNI_MEDIDA->text(), temProduto());
    EditQtd2->setVisible(u.mostraQtd2);
    lblQtd2->setVisible(u.mostraQtd2);
    LblQtd->setText(u.lblQtd);
    lblQtd2->setText(u.lblQtd2);
    // A quantity of 1 is offered only for units with a single edit, and only when nothing was
    // typed, so changing the product keeps an existing quantity.
    if (!u.mostraQtd2 && EditQtd->text().isEmpty())
        EditQtd->setText(QStringLiteral("1"));
    if (u.mostraQtd2 && !EditQtd2->hasFocus())
        EditQtd2->setFocus();
}

// Keeps cost and second quantity in step with the main one. m_mudando blocks the nested
// EditQtd2Change that setText on EditQtd2 would trigger, which would otherwise write a converted
// value back over the text being typed.
void TFCadFichaTecnica::EditQtdChange()
{
    if (m_mudando)
        return;
    m_mudando = true;
    if (temProduto()) {
        edtPrecoCusto->setText(CustoDaQuantidade(
            FPesq_Produto->DataSet().fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency(), EditQtd->text()));
        // While the user types in EditQtd2 it is the source of the value, so rewriting it here
        // would replace the text under the cursor.
        if (!EditQtd2->hasFocus())
            EditQtd2->setText(QtdParaQtd2(EditQtd->text()));
    } else {
        edtPrecoCusto->clear();
        if (EditQtd2->isVisible())
            EditQtd2->clear();
    }
    m_mudando = false;
}

// The reverse direction of EditQtdChange. Setting EditQtd raises its signal, and EditQtdChange
// then recomputes the cost, while EditQtd2 is left alone as long as it has the focus.
void TFCadFichaTecnica::EditQtd2Change()
{
    if (m_mudando || EditQtd->hasFocus())
        return;
    EditQtd->setText(Qtd2ParaQtd(EditQtd2->text()));
}

// Returning true swallows the event; anything not decided here goes on to the base form's filter.
bool TFCadFichaTecnica::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        if (objeto == edtProduto && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            // Enter has two meanings: with a filled grid open it takes the current row, otherwise
            // it starts a search. The key is consumed in both cases.
            if (DBGridProdutos->isVisible() && !FPesq_Produto->DataSet().isEmpty())
                EscolheProduto();
            else
                Pesquisa();
            return true;
        }
        // A non-empty answer from RecusaTecla means the character is refused, and the key is
        // dropped without a message.
        if (objeto == edtProduto && !texto.isEmpty() &&
            !TPesqProdutoConsulta::RecusaTecla(texto.at(0)).isEmpty())
            return true;
        if (objeto == edtProduto && tecla->key() == Qt::Key_Down && DBGridProdutos->isVisible()) {
            DBGridProdutos->setFocus();
            return true;
        }
        // The isPrint() test lets Backspace and other control keys through, as their text is a
        // non-printable character.
        if ((objeto == EditQtd || objeto == EditQtd2) && !texto.isEmpty() && texto.at(0).isPrint()) {
            QChar c = texto.at(0);
            // The second quantity and products sold whole take digits only, so a comma is
            // swallowed here.
            if (objeto == EditQtd2 || vendaInteira())
                return !c.isDigit();
            // a decimal number of three decimals at most, one separator
            const int inicio =
                EditQtd->hasSelectedText() ? EditQtd->selectionStart() : EditQtd->cursorPosition();
            // Typing replaces a selection, so the check starts at the selection's beginning and is
            // told its length; the cursor may stand at its other end. A refused character comes
            // back as null in c.
            shared::FiltraTeclaValor(EditQtd->text(), inicio, int(EditQtd->selectedText().size()), c, 3,
                                     false, false);
            if (c.isNull())
                return true;
        }
    } else if (evento->type() == QEvent::FocusOut) {
        // Leaving an edit normalises its text. For EditQtd a changed text raises textChanged, so
        // the cost follows; for EditQtd2 "007" becomes "7", and an empty edit is skipped because
        // toInt() would turn it into 0.
        if (objeto == EditQtd)
            EditQtd->setText(FormataQtdSaida(EditQtd->text(), vendaInteira()));
        else if (objeto == EditQtd2 && !EditQtd2->text().isEmpty())
            EditQtd2->setText(QString::number(EditQtd2->text().toInt()));
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

void TFCadFichaTecnica::FormShow()
{
    TFPadraoFormGeral::FormShow();
    if (!CDSDados)
        return;
    // Tag other than 0 means changing the current row. The product is loaded from that row and its
    // panel disabled, so only the quantity can be altered.
    if (Tag != 0 && !CDSDados->isEmpty()) {
        FPesq_Produto->setItem(int(CDSDados->fieldByName(QStringLiteral("ID_IDENT_INSUMO")).asInteger()));
        m_escolhido = true;
        EscolheProduto();
        pnlProdutos->setEnabled(false);
        // Must come after EscolheProduto, because vendaInteira() depends on the chosen product and
        // on whether its unit shows the second quantity.
        EditQtd->setText(
            FormataQtdSaida(CDSDados->fieldByName(QStringLiteral("QTD")).asString(), vendaInteira()));
        // setText raises no signal when the text is already the same, so the cost is computed here
        // explicitly.
        EditQtdChange();
        (EditQtd2->isVisible() ? EditQtd2 : EditQtd)->setFocus();
        (EditQtd2->isVisible() ? EditQtd2 : EditQtd)->selectAll();
    } else {
        AjustaUnidadeQuantidade();
        edtProduto->setFocus();
    }
}

// Validates in order product, input rules, duplicate and quantity, then writes the row in one go.
// The dataset is not touched until every check has passed; a refusal shows its text, moves the
// focus and leaves the dialog open.
void TFCadFichaTecnica::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    auto recusa = [&](const QString &texto, QWidget *foco) {
        MostraMensagem(texto, MessageKind::Information);
        foco->setFocus();
    };
    auto &p = FPesq_Produto->DataSet();
    // Comparing the texts catches an edit changed after the choice, where the search still stands
    // on the old product.
    if (!temProduto() ||
        p.fieldByName(QStringLiteral("DESC_COM_NIVEL")).asString().trimmed() != edtProduto->text().trimmed())
        return recusa(QStringLiteral("Informe o produto."), edtProduto);
    const int idEstoque = int(p.fieldByName(QStringLiteral("ID_ESTOQUE")).asInteger());
    const int idIdent = int(p.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger());
    const QString m = ValidaInsumo(shared::ConexaoOuPrincipal(nullptr), idEstoque);
    if (!m.isEmpty())
        return recusa(m, edtProduto);
    // The duplicate test is for additions only: in a change the row being edited holds the same
    // ID_IDENT_INSUMO and would refuse itself.
    if (Tag == 0 &&
        CDSDados->lookup(QStringLiteral("ID_IDENT_INSUMO"), {idIdent}, QStringLiteral("ID_IDENT_INSUMO"))
            .isValid())
        return recusa(
            QStringLiteral("Produto já informado na ficha técnica.\r\nUse a opção \"Alterar\" para ajustar a "
                           "quantidade."),
            edtProduto);
    Currency qtd;
    if (!platform::TryStrToCurr(EditQtd->text(), &qtd) || qtd <= Currency(0))
        return recusa(QStringLiteral("Informe a quantidade."), EditQtd);
    // Counted before append(), so the new row cannot be included: with 3 rows present, the added
    // one gets ORDEM 4.
    const int linhas = CDSDados->recordCount();
    if (Tag == 0)
        CDSDados->append();
    else
        CDSDados->edit();
    CDSDados->fieldByName(QStringLiteral("DESC_COM_NIVEL"))
        .setValue(p.fieldByName(QStringLiteral("DESC_COM_NIVEL")).value());
    CDSDados->fieldByName(QStringLiteral("UNI_MEDIDA"))
        .setValue(p.fieldByName(QStringLiteral("UNI_MEDIDA")).value());
    CDSDados->fieldByName(QStringLiteral("QTD")).setAsCurrency(qtd);
    Currency custo;
    platform::TryStrToCurr(edtPrecoCusto->text(), &custo);
    // PRC_CUSTO is the cost of the whole quantity, as displayed, while PRC_CUSTOCAD keeps the
    // product's own unit cost. The copy dialog needs the latter to recompute the cost after
    // scaling.
    CDSDados->fieldByName(QStringLiteral("PRC_CUSTO")).setAsCurrency(custo);
    CDSDados->fieldByName(QStringLiteral("PRC_CUSTOCAD"))
        .setAsCurrency(p.fieldByName(QStringLiteral("PRC_CUSTO")).asCurrency());
    // A changed row keeps its input, position and size, so these fields are filled for an addition
    // alone.
    if (Tag == 0) {
        CDSDados->fieldByName(QStringLiteral("ID_IDENT_INSUMO")).setValue(idIdent);
        CDSDados->fieldByName(QStringLiteral("ORDEM")).setValue(linhas + 1);
        CDSDados->fieldByName(QStringLiteral("ORDEM_ANT")).setValue(linhas + 1);
        // ID_TAMANHO is optional in the dataset, and a size of 0 or less is stored as null rather
        // than as a number.
        if (auto *t = CDSDados->findField(QStringLiteral("ID_TAMANHO")))
            t->setValue(id_Tamanho > 0 ? QVariant(id_Tamanho) : QVariant());
    }
    CDSDados->post();
    // FormClose reads Modal to decide whether to cancel, so it has to be set before the dialog
    // ends.
    Modal = platform::ui::mrOk;
    done(Modal);
}

void TFCadFichaTecnica::FormClose()
{
    TFPadraoFormGeral::FormClose();
    // Leaving without mrOk abandons an insert or edit still open in the caller's dataset. In
    // Browse or Inactive state there is nothing pending to cancel.
    if (CDSDados && Modal != platform::ui::mrOk &&
        CDSDados->state() != platform::dataset::DataSetState::Browse &&
        CDSDados->state() != platform::dataset::DataSetState::Inactive)
        CDSDados->cancel();
}

// --- copy -----------------------------------------------------------------------------------------------

TFCopiaCadastro::TFCopiaCadastro(QWidget *parent) : TFPadraoFormGeral(parent)
{
    setObjectName(QStringLiteral("FCopiaCadastro"));
    setWindowTitle(QStringLiteral("Copiar Ficha Técnica"));
    auto *v = new QVBoxLayout(Conteudo());
    rgCopiarDe = new QGroupBox(QStringLiteral("Copiar do Tamanho"), Conteudo());
    rgCopiarDe->setObjectName(QStringLiteral("rgCopiarDe"));
    // The layout installs itself on the group box by its parent argument; FormShow reaches it
    // later through layout() to add the size buttons.
    new QVBoxLayout(rgCopiarDe);
    v->addWidget(rgCopiarDe);
    gbFatorQtd = new QGroupBox(QStringLiteral("Refazer quantidades na proporção"), Conteudo());
    gbFatorQtd->setObjectName(QStringLiteral("gbFatorQtd"));
    auto *g = new QGridLayout(gbFatorQtd);
    g->addWidget(new QLabel(QStringLiteral("Qtd. Atual multiplicado por"), gbFatorQtd), 0, 0, 1, 3);
    EditQtd = new QLineEdit(gbFatorQtd);
    EditQtd->setObjectName(QStringLiteral("EditQtd"));
    EditQtd->setMaxLength(6);
    g->addWidget(EditQtd, 0, 3);
    lblPerc_Qtd = new QLabel(gbFatorQtd);
    lblPerc_Qtd->setObjectName(QStringLiteral("lblPerc_Qtd"));
    g->addWidget(lblPerc_Qtd, 0, 4, 1, 3);
    const std::pair<const char *, double> rotulos[] = {
        {"1/4", 0.25}, {"1/3", 1.0 / 3.0}, {"Metade", 0.5}, {"Manter Igual", 1.0},
        {"1,5x", 1.5}, {"Dobro", 2.0},     {"Triplo", 3.0}};
    int coluna = 0;
    for (const auto &[texto, fator] : rotulos) {
        auto *l =
            new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(QString::fromUtf8(texto)), gbFatorQtd);
        // The number is the column before the increment below, so "1/4" is lblFator0 and "Triplo"
        // is lblFator6.
        l->setObjectName(QStringLiteral("lblFator%1").arg(coluna));
        // The lambda keeps its own copy of the value, because the table is local and gone by the
        // time a link is clicked.
        const double f = fator;
        connect(l, &QLabel::linkActivated, this, [this, f] { MostraFator(f); });
        g->addWidget(l, 1, coluna++);
        fatores.push_back(l);
    }
    v->addWidget(gbFatorQtd);
    connect(EditQtd, &QLineEdit::textChanged, this,
            [this] { lblPerc_Qtd->setText(TextoPercQtd(EditQtd->text())); });
    EditQtd->installEventFilter(this);
    resize(520, 300);
}

void TFCopiaCadastro::MostraFator(double fator)
{
    // Qualified to reach the free function that formats the factor; the method of the same name
    // hides it.
    EditQtd->setText(backoffice::MostraFator(fator));
}

bool TFCopiaCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditQtd && evento->type() == QEvent::FocusOut) {
        // Dots are dropped before the comma becomes the decimal point: "1.234,5" turns into
        // "1234,5", then "1234.5". In the other order both marks would vanish and the result would
        // be 12345. The number is then shown again in the standard format.
        const double f = QString(EditQtd->text())
                             .remove(QLatin1Char('.'))
                             .replace(QLatin1Char(','), QLatin1Char('.'))
                             .toDouble();
        MostraFator(f);
    } else if (objeto == EditQtd && evento->type() == QEvent::KeyPress) {
        // a decimal number of six decimals at most, one separator
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        if (!t.isEmpty() && t.at(0).isPrint()) {
            QChar c = t.at(0);
            const int inicio =
                EditQtd->hasSelectedText() ? EditQtd->selectionStart() : EditQtd->cursorPosition();
            shared::FiltraTeclaValor(EditQtd->text(), inicio, int(EditQtd->selectedText().size()), c, 6,
                                     false, false);
            if (c.isNull())
                return true;
        }
    }
    return TFPadraoFormGeral::eventFilter(objeto, evento);
}

// Needs Tamanhos, idTamanhoAtual, Cadastro_Copiar and CDSOrigem set beforehand, since the size
// buttons are created here from them.
void TFCopiaCadastro::FormShow()
{
    TFPadraoFormGeral::FormShow();
    const TMsgCadastro_Copiar m = TxtCad(Cadastro_Copiar);
    if (Cadastro_Copiar == TCadastro_Copiar::cadPerguntas) {
        gbFatorQtd->hide();
        setWindowTitle(QStringLiteral("Copiar Perguntas"));
    } else {
        EditQtd->setText(QStringLiteral("1"));
    }
    // sizes that hold rows (read without the list's filter)
    QSet<int> comLinhas;
    if (CDSOrigem) {
        // The filter would show just the current size, which cannot be a source. Its previous
        // state is restored because the caller's list and btngravarClick both depend on it.
        const bool filtrado = CDSOrigem->filtered();
        CDSOrigem->setFiltered(false);
        for (CDSOrigem->first(); !CDSOrigem->eof(); CDSOrigem->next())
            comLinhas.insert(int(CDSOrigem->fieldByName(QStringLiteral("ID_TAMANHO")).asInteger()));
        CDSOrigem->setFiltered(filtrado);
    }
    QWidget *primeiro = nullptr;
    for (const Tamanho &t : Tamanhos) {
        auto *rb = new QRadioButton(t.texto, rgCopiarDe);
        rb->setObjectName(QStringLiteral("rbTamanho%1").arg(t.id));
        // A size can be a source if it is not the current one and has rows. With current size 2
        // and rows in sizes 1 and 2, size 1 is enabled, while 2 and an empty 3 are struck out. A
        // null CDSOrigem leaves them all disabled.
        const bool habilitado = t.id != idTamanhoAtual && comLinhas.contains(t.id);
        rb->setEnabled(habilitado);
        QFont f = rb->font();
        f.setBold(habilitado);
        f.setStrikeOut(!habilitado);
        if (habilitado)
            f.setPointSize(10);
        rb->setFont(f);
        rgCopiarDe->layout()->addWidget(rb);
        // Disabled sizes are added too: opcoes must match Tamanhos index by index, because
        // btngravarClick uses the checked button's position to find the size.
        opcoes.push_back(rb);
        if (habilitado && !primeiro)
            primeiro = rb;
    }
    if (primeiro)
        primeiro->setFocus();
    (void)m;
}

void TFCopiaCadastro::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    const TMsgCadastro_Copiar m = TxtCad(Cadastro_Copiar);
    int escolhido = -1;
    for (std::size_t i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked())
            escolhido = int(i);
    if (escolhido < 0) {
        MostraMensagem(QStringLiteral("Informe o tamanho que será copiado a") + m.s + QLatin1Char(' ') +
                           m.Cadastro + QLatin1Char('.'),
                       MessageKind::Information);
        rgCopiarDe->setFocus();
        return;
    }
    Currency fator = Currency(1);
    // The factor is read for the technical sheet alone; for questions its box is hidden, so the
    // test stops before parsing the edit.
    if (Cadastro_Copiar == TCadastro_Copiar::cadFichaTecnica &&
        (!platform::TryStrToCurr(EditQtd->text(), &fator) || fator <= Currency(0))) {
        MostraMensagem(QStringLiteral("Informe a proporção das quantidades."), MessageKind::Information);
        EditQtd->setFocus();
        return;
    }
    const Tamanho &origem = Tamanhos[std::size_t(escolhido)];
    QString atual;
    for (const Tamanho &t : Tamanhos)
        if (t.id == idTamanhoAtual)
            atual = t.texto;
    // With the filter on, isEmpty() speaks of the current size only. Confirmation is asked just
    // when there are rows to lose, and the default button is No.
    if (!CDSOrigem->isEmpty() &&
        shared::CaixaMensagem(
            PerguntaSubstituir(Cadastro_Copiar, atual, origem.texto), QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes) {
        rgCopiarDe->setFocus();
        return;
    }
    // the rows of the chosen size, copied before the current size's rows go
    std::vector<QVector<QVariant>> copia;
    const bool filtrado = CDSOrigem->filtered();
    CDSOrigem->setFiltered(false);
    for (CDSOrigem->first(); !CDSOrigem->eof(); CDSOrigem->next()) {
        if (CDSOrigem->fieldByName(QStringLiteral("ID_TAMANHO")).asInteger() != origem.id)
            continue;
        QVector<QVariant> linha;
        for (int i = 0; i < CDSOrigem->fieldCount(); ++i)
            linha << CDSOrigem->field(i).value();
        copia.push_back(linha);
    }
    // The filter has to be back on before the deletion below. With it off, the loop would empty
    // the list of every size instead of the current one.
    CDSOrigem->setFiltered(filtrado);
    while (!CDSOrigem->isEmpty()) {
        CDSOrigem->first();
        CDSOrigem->deleteRecord();
    }
    for (const auto &linha : copia) {
        CDSOrigem->append();
        // Values are matched by field position, which holds because the rows were read from this
        // same dataset.
        for (int i = 0; i < CDSOrigem->fieldCount(); ++i)
            CDSOrigem->field(i).setValue(linha[i]);
        // The copied row still carries the source size, so this must be set before post() for it
        // to belong to the current size and pass the filter.
        CDSOrigem->fieldByName(QStringLiteral("ID_TAMANHO")).setValue(idTamanhoAtual);
        if (Cadastro_Copiar == TCadastro_Copiar::cadFichaTecnica) {
            // The cost is worked out anew from the unit cost and the factor, so PRC_CUSTO stays
            // consistent with the new quantity.
            const TQtdCopiada q =
                QtdCopiada(CDSOrigem->fieldByName(QStringLiteral("QTD")).asCurrency(), fator,
                           CDSOrigem->fieldByName(QStringLiteral("PRC_CUSTOCAD")).asCurrency());
            CDSOrigem->fieldByName(QStringLiteral("QTD")).setAsCurrency(q.qtd);
            CDSOrigem->fieldByName(QStringLiteral("PRC_CUSTO")).setAsCurrency(q.custo);
        }
        CDSOrigem->post();
    }
    Modal = platform::ui::mrOk;
    done(Modal);
}

} // namespace tavil::backoffice
