/*
 * Dialog that links a supplier's product code, with its tax settings, to one product. The caller's
 * supplier, product and code fields are read at the first show: a product id above zero means a
 * change to an existing row, and zero or less means a new one. The chosen product id lives in
 * m_identificador, set by the search frame or by the row being changed, and zero stands for no
 * product. Saving gathers the widgets into one line for GravaCodigoFornecedor, whose result
 * decides whether the dialog closes or stays open with the focus on a named field.
 */
#include "backoffice/registrations/suppliers/ui/supplier_product_dialog.h"

#include <functional>
#include <optional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "backoffice/registrations/suppliers/listas_fornecedor.h"
#include "backoffice/registrations/suppliers/supplier_codes.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

const QStringList &CstsPisCofinsFornecedor()
{
    // Function-local so that it is built on first call. The file-level list below calls this while
    // it is itself being initialised, and callers may keep the returned reference.
    static const QStringList csts = {"50", "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                     "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    return csts;
}

void PreencheCodigosFornecedor(QComboBox *combo, const std::function<QList<TCodigoDescricao>()> &lista)
{
    // The blank row goes in before the query runs, so index 0 means "no code" even when the query
    // throws. Each row shows "code - description" and carries the bare code as item data, which
    // selection and saving rely on.
    combo->clear();
    combo->addItem(QString(), QString());
    try {
        for (const auto &c : lista())
            combo->addItem(c.codigo + QStringLiteral(" - ") + c.descricao, c.codigo);
    } catch (const std::exception &) {
        // A list whose table is missing keeps its blank row.
    }
}

namespace {

// The leading empty entry gives these combos the same blank index 0 as the queried lists; "50" is
// therefore at index 1.
const QStringList kCstPisCofins = QStringList{QString()} + CstsPisCofinsFornecedor();

void selecionaCodigo(QComboBox *combo, const QString &codigo)
{
    // A code that is not in the list gives -1 and falls back to the blank row. Trimming lets a
    // padded value such as "50 " match the item data "50".
    const int i = combo->findData(codigo.trimmed());
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

QString textoPercentual(const QVariant &v)
{
    // A null rate stays empty, so it is distinct from a stored zero, which shows as "0,00". A
    // value of 7.6 becomes "7,60", with the comma that the rate fields accept.
    if (!v.isValid() || v.isNull())
        return QString();
    return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// The connection is kept by reference and used again at show and at save, so it must outlive the
// dialog.
TFormCadFornecedores_Estoque::TFormCadFornecedores_Estoque(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadFornecedores_Estoque"));
    setWindowTitle(QStringLiteral("Parametrização de estoque por fornecedor"));
    auto *v = new QVBoxLayout(this);
    FrPadrao_pesquisa1 = new TFrPadrao_pesquisa(conexao, this);
    FrPadrao_pesquisa1->setObjectName(QStringLiteral("FrPadrao_pesquisa1"));
    FrPadrao_pesquisa1->setTipo(QLatin1Char('E'));
    v->addWidget(FrPadrao_pesquisa1);
    auto *f = new QFormLayout;
    const auto edit = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (tamanho)
            e->setMaxLength(tamanho);
        return e;
    };
    const auto lista = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->installEventFilter(this);
        return c;
    };
    // Creation order sets Qt's default tab order, which Enter also follows through focusNextChild.
    // Keep it in step with the form rows added below.
    edtCodNoFornecedor = edit("edtCodNoFornecedor", 60);
    dblCSOSN = lista("dblCSOSN");
    edtICMS = edit("edtICMS", 10);
    dblUnidade = lista("dblUnidade");
    edtCOFINS = edit("edtCOFINS", 10);
    cbCSTCofins = lista("cbCSTCofins");
    edtMVA = edit("edtMVA", 10);
    edtPIS = edit("edtPIS", 10);
    cbCSTPis = lista("cbCSTPis");
    dblCFOP = lista("dblCFOP");
    dblCST = lista("dblCST");
    cbCSTCofins->addItems(kCstPisCofins);
    cbCSTPis->addItems(kCstPisCofins);
    // Rates take digits and one decimal comma only.
    for (QLineEdit *e : {edtICMS, edtCOFINS, edtMVA, edtPIS})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), e));
    f->addRow(QStringLiteral("Código do Produto no Fornecedor:"), edtCodNoFornecedor);
    f->addRow(QStringLiteral("CSOSN:"), dblCSOSN);
    f->addRow(QStringLiteral("% ICMS:"), edtICMS);
    f->addRow(QStringLiteral("Und.:"), dblUnidade);
    f->addRow(QStringLiteral("% COFINS:"), edtCOFINS);
    f->addRow(QStringLiteral("CST COFINS:"), cbCSTCofins);
    f->addRow(QStringLiteral("% MVA:"), edtMVA);
    f->addRow(QStringLiteral("% PIS:"), edtPIS);
    f->addRow(QStringLiteral("CST PIS:"), cbCSTPis);
    f->addRow(QStringLiteral("CFOP:"), dblCFOP);
    f->addRow(QStringLiteral("CST:"), dblCST);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    btngravar = new QPushButton(QStringLiteral("OK"), this);
    btngravar->setObjectName(QStringLiteral("btngravar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btngravar);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    for (QLineEdit *e : {edtCodNoFornecedor, edtICMS, edtCOFINS, edtMVA, edtPIS})
        e->installEventFilter(this);
    connect(btngravar, &QPushButton::clicked, this, &TFormCadFornecedores_Estoque::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Takes the id from the frame's current row when a product is chosen; a closed or empty
    // dataset leaves no product.
    connect(FrPadrao_pesquisa1, &TFrPadrao_pesquisa::escolhido, this, [this] {
        auto &cds = FrPadrao_pesquisa1->cdsEstoque();
        m_identificador = cds.active() && !cds.isEmpty()
                              ? cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger()
                              : 0;
        edtCodNoFornecedor->setFocus();
    });
    // Typing over the product text drops the earlier choice, so an old id cannot be saved under
    // new text. The signal is textEdited, which setText does not emit, so filling the field from
    // code keeps the id.
    connect(FrPadrao_pesquisa1->EditProduto, &QLineEdit::textEdited, this, [this] { m_identificador = 0; });
}

int TFormCadFornecedores_Estoque::IdentificadorEscolhido() const
{
    return m_identificador;
}

void TFormCadFornecedores_Estoque::carregaListas(const QString &unidadeDaLinha)
{
    // The lambdas capture this local by reference, which works because each list is read before
    // PreencheCodigosFornecedor returns.
    const TListasFornecedor listas(m_conexao);
    PreencheCodigosFornecedor(dblCSOSN, [&listas] { return listas.CSOSN(); });
    PreencheCodigosFornecedor(dblCST, [&listas] { return listas.CST(); });
    // The active units and the row's own unit, whatever its state.
    PreencheCodigosFornecedor(dblUnidade, [&] { return listas.Unidades(unidadeDaLinha); });
    PreencheCodigosFornecedor(dblCFOP, [&listas] { return listas.CFOPsEntrada(); });
}

void TFormCadFornecedores_Estoque::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading happens once; a later show event, such as after hiding the dialog, must not
    // overwrite what the user typed.
    if (m_mostrado)
        return;
    m_mostrado = true;
    FrPadrao_pesquisa1->setModo(modoPesquisa);
    std::optional<QVariantMap> linha;
    if (iid_identificador > 0)
        linha = LeCodigoFornecedor(m_conexao, iid_fornec, iid_identificador, scod_no_fornecedor);
    // A new line, or a row that was not found, becomes an empty map, so every field below loads
    // blank through the same path.
    const QVariantMap t = linha.value_or(QVariantMap());
    // The lists must be filled before any code is selected, because filling clears the combo.
    carregaListas(t.value(QStringLiteral("UNI_MEDIDA")).toString());
    edtCodNoFornecedor->setText(linha ? scod_no_fornecedor : QString());
    selecionaCodigo(dblCSOSN, t.value(QStringLiteral("CSOSN")).toString());
    selecionaCodigo(dblCST, t.value(QStringLiteral("CST")).toString());
    selecionaCodigo(dblUnidade, t.value(QStringLiteral("UNI_MEDIDA")).toString());
    selecionaCodigo(dblCFOP, t.value(QStringLiteral("CFOP")).toString());
    // These combos hold plain text, so the position comes from the list itself; a missing value
    // gives -1, raised to the blank entry at 0.
    cbCSTCofins->setCurrentIndex(
        qMax(0, int(kCstPisCofins.indexOf(t.value(QStringLiteral("CST_COFINS")).toString()))));
    cbCSTPis->setCurrentIndex(
        qMax(0, int(kCstPisCofins.indexOf(t.value(QStringLiteral("CST_PIS")).toString()))));
    edtICMS->setText(textoPercentual(t.value(QStringLiteral("ALIQ_ICMS"))));
    edtCOFINS->setText(textoPercentual(t.value(QStringLiteral("COFINS"))));
    edtPIS->setText(textoPercentual(t.value(QStringLiteral("PIS"))));
    edtMVA->setText(textoPercentual(t.value(QStringLiteral("MVA"))));
    if (iid_identificador <= 0) {
        FrPadrao_pesquisa1->EditProduto->setFocus();
        return;
    }
    // A change: the row's product is shown and cannot be exchanged.
    auto &pesquisa = FrPadrao_pesquisa1->pesquisa();
    if (pesquisa.pesquisa(QString::number(iid_identificador))) {
        auto &cds = pesquisa.cdsEstoque();
        // The search may return other products, so only the row whose id matches supplies the
        // text.
        for (cds.first(); !cds.eof(); cds.next())
            if (cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger() == iid_identificador) {
                FrPadrao_pesquisa1->EditProduto->setText(pesquisa.textoAtual());
                m_identificador = iid_identificador;
                break;
            }
    }
    if (m_identificador == 0)
        m_identificador = iid_identificador; // an inactive product keeps its row
    FrPadrao_pesquisa1->EditProduto->setEnabled(false);
    edtCodNoFornecedor->setFocus();
}

bool TFormCadFornecedores_Estoque::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        auto *lista = qobject_cast<QComboBox *>(objeto);
        // Delete blanks a combo by returning to row 0. In a line edit it passes through and erases
        // text as usual.
        if (lista && tecla == Qt::Key_Delete) {
            lista->setCurrentIndex(0);
            return true;
        }
        // Enter moves to the next field and is consumed here, so it does not reach the dialog and
        // press its default button. With a combo's popup open it is left alone, so it can pick the
        // highlighted item.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(lista && lista->view()->isVisible())) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormCadFornecedores_Estoque::btnGravarClick()
{
    TLinhaCodigoFornecedor l;
    l.idFornec = iid_fornec;
    l.idIdentificador = m_identificador;
    l.codigo = edtCodNoFornecedor->text();
    // The code as it was before editing identifies the row being changed; it is empty for a new
    // one.
    l.codigoAnterior = iid_identificador > 0 ? scod_no_fornecedor : QString();
    // The queried combos give their item data, the bare code, while the two CST combos for COFINS
    // and PIS have no item data and give their text. Rates go as typed, comma included.
    l.tributos.insert(QStringLiteral("CST"), dblCST->currentData().toString());
    l.tributos.insert(QStringLiteral("CSOSN"), dblCSOSN->currentData().toString());
    l.tributos.insert(QStringLiteral("UNI_MEDIDA"), dblUnidade->currentData().toString());
    l.tributos.insert(QStringLiteral("CFOP"), dblCFOP->currentData().toString());
    l.tributos.insert(QStringLiteral("CST_COFINS"), cbCSTCofins->currentText());
    l.tributos.insert(QStringLiteral("CST_PIS"), cbCSTPis->currentText());
    l.tributos.insert(QStringLiteral("ALIQ_ICMS"), edtICMS->text());
    l.tributos.insert(QStringLiteral("COFINS"), edtCOFINS->text());
    l.tributos.insert(QStringLiteral("PIS"), edtPIS->text());
    l.tributos.insert(QStringLiteral("MVA"), edtMVA->text());
    const TResultadoCodigo r = GravaCodigoFornecedor(m_conexao, l);
    // The message is shown on success as well as on failure, before the dialog closes or moves the
    // focus.
    shared::MostraMensagem(r.mensagem, r.tipo);
    if (!r.ok) {
        // r.foco is a widget's object name, so the names set in the constructor must match those
        // the save routine returns. The search frame is a special case: the focus goes to the edit
        // inside it.
        if (r.foco == QLatin1String("FrPadrao_pesquisa1"))
            FrPadrao_pesquisa1->EditProduto->setFocus();
        else if (auto *w = findChild<QWidget *>(r.foco))
            w->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

} // namespace tavil::backoffice
