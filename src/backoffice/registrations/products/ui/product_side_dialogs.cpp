/*
 * Runs four dialogs of the product form: stock locations, reserved quantities, packages and
 * photos. They differ in who stores the result: the location dialog calls the database operation
 * itself on OK, the package dialog validates and leaves its values to be read through dados(), and
 * the photo dialog writes into the photo list it was given. The location and package dialogs take
 * their context from public fields set after construction, so carregaLocais() and mostraTotal()
 * have to be called once those fields are filled. Quantities and prices typed in them are read by
 * one shared parser, and a refused entry keeps the dialog open with the focus on the field
 * concerned.
 */
#include "backoffice/registrations/products/ui/product_side_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/photo_frame.h"

namespace tavil::backoffice {

namespace {

// The location dialog writes this text back into its edits and later parses it with LeQtd, so the
// two must agree on separators. Two decimals are kept: a typed 1,239 loses its third decimal once
// the field is left.
QString TextoQtd(Currency v)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), v);
}

// A quantity typed with "." as thousands separator and "," as decimal comma.
std::optional<Currency> LeQtd(const QString &texto)
{
    // The dots must go before the comma becomes a dot: "1.234,50" turns into "1234,50" and then
    // "1234.50". In the opposite order the decimal point would be removed too, giving 123450.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    Currency v;
    // An empty field counts as zero and not as an error; nullopt is kept for text that is not a
    // number.
    if (t.isEmpty())
        return Currency(0);
    if (!Currency::tryParse(t, &v))
        return std::nullopt;
    return v;
}

// OK runs the given function and does not close the dialog, so that function must call accept()
// itself once its checks pass. Cancel closes at once without running any check.
QDialogButtonBox *BotoesOk(QDialog *d, const std::function<void()> &ok)
{
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(b, &QDialogButtonBox::accepted, d, ok);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

} // namespace

// --- TformCadEstLocais

TformCadEstLocais::TformCadEstLocais(platform::db::Connection &conexao, TTipoCadastro tipo, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_tipo(tipo)
{
    // The mode is fixed here for the life of the dialog: it picks the title, the page, the combo
    // that is filled and the operation run by OK. The location lists stay empty until
    // carregaLocais() is called.
    setObjectName(QStringLiteral("formCadEstLocais"));
    setWindowTitle(tipo == tcIncluir ? QStringLiteral("Locais do estoque")
                                     : QStringLiteral("Transferir local do estoque"));
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    edtProduto = new QLineEdit;
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setEnabled(false);
    edtIdentificador = new QLineEdit;
    edtIdentificador->setObjectName(QStringLiteral("edtIdentificador"));
    edtIdentificador->setEnabled(false);
    topo->addRow(QStringLiteral("Produto:"), edtProduto);
    topo->addRow(QStringLiteral("Identificador:"), edtIdentificador);
    raiz->addLayout(topo);
    paginas = new QTabWidget;
    auto *incluir = new QWidget;
    auto *fi = new QFormLayout(incluir);
    dbcbLocal = new QComboBox;
    dbcbLocal->setObjectName(QStringLiteral("dbcbLocal"));
    edtQtdLocal = new QLineEdit(QStringLiteral("0,00"));
    edtQtdLocal->setObjectName(QStringLiteral("edtQtdLocal"));
    edtQtdLocal->setAlignment(Qt::AlignRight);
    cbLocalPadrao = new QCheckBox(QStringLiteral("Local Padrão"));
    cbLocalPadrao->setObjectName(QStringLiteral("cbLocalPadrao"));
    {
        auto *local = new QHBoxLayout;
        local->addWidget(dbcbLocal, 1);
        auto *btnCadastroLocais = new QPushButton(QStringLiteral("..."));
        btnCadastroLocais->setObjectName(QStringLiteral("btnCadastroLocais"));
        btnCadastroLocais->setToolTip(QStringLiteral("Abrir o cadastro de Locais"));
        local->addWidget(btnCadastroLocais);
        fi->addRow(QStringLiteral("Local:"), local);
        connect(btnCadastroLocais, &QPushButton::clicked, this, [this] { btnCadastroLocaisClick(); });
    }
    fi->addRow(QStringLiteral("Quantidade:"), edtQtdLocal);
    fi->addRow(QString(), cbLocalPadrao);
    auto *transferir = new QWidget;
    auto *ft = new QFormLayout(transferir);
    lblLocalAtual = new QLabel;
    lblLocalAtual->setObjectName(QStringLiteral("lblLocalAtual"));
    lblQtdAtual = new QLabel;
    lblQtdAtual->setObjectName(QStringLiteral("lblQtdAtual"));
    dbcbLocalDestino = new QComboBox;
    dbcbLocalDestino->setObjectName(QStringLiteral("dbcbLocalDestino"));
    edtQtdDestino = new QLineEdit(QStringLiteral("0,00"));
    edtQtdDestino->setObjectName(QStringLiteral("edtQtdDestino"));
    edtQtdDestino->setAlignment(Qt::AlignRight);
    ft->addRow(QStringLiteral("Local Atual:"), lblLocalAtual);
    ft->addRow(QStringLiteral("Qtd. Atual:"), lblQtdAtual);
    ft->addRow(QStringLiteral("Local Destino:"), dbcbLocalDestino);
    ft->addRow(QStringLiteral("Qtd. Para Transferir:"), edtQtdDestino);
    // The controls of both pages exist in either mode and just one page is shown. That is why
    // carregaLocais() can set lblQtdAtual without looking at the mode.
    if (tipo == tcIncluir)
        paginas->addTab(incluir, QStringLiteral("Incluir"));
    else
        paginas->addTab(transferir, QStringLiteral("Transferir"));
    raiz->addWidget(paginas);
    raiz->addWidget(BotoesOk(this, [this] { btnOKClick(); }));
    // Normalises the text when the field is left or Enter is pressed: "12" becomes "12,00". Text
    // that cannot be parsed stays as typed, so that btnOKClick() can refuse it.
    for (QLineEdit *e : {edtQtdLocal, edtQtdDestino})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            if (auto v = LeQtd(e->text()))
                e->setText(TextoQtd(*v));
        });
}

// Needs idLocalAtual and qtdAtual set beforehand: a transfer hands the current location to
// LocaisAtivos, and the quantity label is written here. Calling it again rebuilds the list and
// drops the choice made.
void TformCadEstLocais::carregaLocais()
{
    QComboBox *combo = m_tipo == tcIncluir ? dbcbLocal : dbcbLocalDestino;
    combo->clear();
    for (const auto &l : LocaisAtivos(m_conexao, m_tipo == tcIncluir ? 0 : idLocalAtual))
        combo->addItem(l.descricao, l.idLocal);
    // A combo selects its first entry by itself when filled. Clearing that forces a deliberate
    // choice; with none made, currentData() is invalid and OK passes location 0.
    combo->setCurrentIndex(-1);
    lblQtdAtual->setText(TextoQtd(qtdAtual));
}

// Opens the location registry, then reloads the combo so that a location created there can be
// selected.
void TformCadEstLocais::btnCadastroLocaisClick()
{
    int criado = 0;
    {
        // The registry opens straight into a new location.
        TformCadastroLocaisEstoque registro(m_conexao, this);
        // The zero timer fires once exec() has started its event loop, so the new entry begins
        // with the registry already open. A direct call before exec() would run too early, and one
        // after it would wait until the registry had closed.
        QTimer::singleShot(0, &registro, [&registro] { registro.BitBtnIncluirClick(); });
        registro.exec();
        // Has to be read inside the block, because the registry is destroyed at its end.
        criado = registro.UltCod_Inserido;
    }
    carregaLocais();
    // The lookup comes after the reload, which had cleared the selection. If the id is not listed
    // the last entry is taken; with an empty list count() - 1 is -1, which means no selection.
    const int i = dbcbLocal->findData(criado);
    dbcbLocal->setCurrentIndex(i >= 0 ? i : dbcbLocal->count() - 1);
}

// Ends in one of three ways: an unreadable quantity or an exception shows a message and returns, a
// refusal also moves the focus, and success accepts the dialog. The caller can thus take an
// accepted result as an operation that was carried out.
void TformCadEstLocais::btnOKClick()
{
    std::optional<TRecusaLocal> recusa;
    // Failures of the location operations are caught here because Qt does not support exceptions
    // leaving a slot. The dialog stays open with the typed values, so the user can try again.
    try {
        if (m_tipo == tcIncluir) {
            // An empty quantity passes this test as zero; whether zero is acceptable is left to
            // IncluiLocalProduto.
            const auto qtd = LeQtd(edtQtdLocal->text());
            if (!qtd) {
                shared::CaixaMensagem(QStringLiteral("Valor Inválido"), QStringLiteral("Atenção"),
                                      platform::MbIconInformation);
                return;
            }
            recusa = IncluiLocalProduto(m_conexao, idIdentificador, dbcbLocal->currentData().toInt(), *qtd,
                                        cbLocalPadrao->isChecked(), idFuncionario);
        } else {
            const auto qtd = LeQtd(edtQtdDestino->text());
            if (!qtd) {
                shared::CaixaMensagem(QStringLiteral("Valor Inválido"), QStringLiteral("Atenção"),
                                      platform::MbIconInformation);
                return;
            }
            TTransferenciaLocal t;
            t.idIdentificador = idIdentificador;
            t.idLocalAtual = idLocalAtual;
            // The current and reserved quantities are those the caller put in the fields when
            // opening the dialog; they are not read again before the transfer.
            t.qtdAtual = qtdAtual;
            t.qtdReservada = qtdReservada;
            t.idLocalDestino = dbcbLocalDestino->currentData().toInt();
            t.quantidade = *qtd;
            t.idFuncionario = idFuncionario;
            recusa = TransfereLocal(m_conexao, t);
        }
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    if (recusa) {
        shared::MostraMensagem(recusa->mensagem, platform::MessageKind::Information);
        // The refusal names its field by object name, so the setObjectName texts in the
        // constructor must match the names used by the location operations. With no match the
        // message is still shown and the focus stays put.
        if (auto *w = findChild<QWidget *>(recusa->foco))
            w->setFocus();
        return;
    }
    accept();
}

// --- TformQtdReservada

TformQtdReservada::TformQtdReservada(platform::db::Connection &conexao, int idIdentificador,
                                     Currency qtdAtual, QWidget *parent)
    : QDialog(parent)
{
    // Reads the reservations once, during construction, and keeps no connection; what is shown is
    // the state at that moment.
    setObjectName(QStringLiteral("formQtdReservada"));
    setWindowTitle(QStringLiteral("Quantidades Reservadas"));
    auto *raiz = new QVBoxLayout(this);
    const TReservasProduto r = LeReservas(conexao, idIdentificador, qtdAtual);
    grid = new QTableWidget(int(r.reservas.size()), 4);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Documento"),
                                     QStringLiteral("Número"), QStringLiteral("Qtd. Reservada")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSortingEnabled(true);
    for (int i = 0; i < int(r.reservas.size()); ++i) {
        const auto &res = r.reservas[size_t(i)];
        grid->setItem(i, 0, new QTableWidgetItem(res.dtDocumento.toString(QStringLiteral("dd/MM/yyyy"))));
        grid->setItem(i, 1, new QTableWidgetItem(res.tipo));
        grid->setItem(i, 2, new QTableWidgetItem(QString::number(res.numero)));
        grid->setItem(i, 3, new QTableWidgetItem(TextoQtd(res.qtdReservada)));
    }
    raiz->addWidget(grid);
    auto *totais = new QFormLayout;
    // The total is shown with four decimals and the other quantities with two, so a reserved 0.125
    // is visible in full here but not in its grid row.
    lblQtdReservada = new QLabel(platform::FormatFloat(QStringLiteral(",0.0000"), r.qtdReservada));
    lblQtdAtual = new QLabel(TextoQtd(qtdAtual));
    lblDiferenca = new QLabel(TextoQtd(r.diferenca));
    totais->addRow(QStringLiteral("Qtd. Reservada:"), lblQtdReservada);
    totais->addRow(QStringLiteral("Qtd. Atual:"), lblQtdAtual);
    totais->addRow(QStringLiteral("Diferença:"), lblDiferenca);
    raiz->addLayout(totais);
}

// --- TfrmCadEmbalagens

TfrmCadEmbalagens::TfrmCadEmbalagens(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    // The units are loaded, the fields created and the signals connected in an order that matters,
    // because mostraTotal() reads several of the widgets.
    setObjectName(QStringLiteral("frmCadEmbalagens"));
    setWindowTitle(QStringLiteral("Cadastro Embalagens"));
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    lblKit = new QLabel;
    edtCodBarras = new QLineEdit;
    edtCodBarras->setObjectName(QStringLiteral("edtCodBarras"));
    edtReferencia = new QLineEdit;
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    cbUnidade = new QComboBox;
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    // Must stay ahead of the currentIndexChanged connection below. Filling the combo changes its
    // index, which would run mostraTotal() while the price and total fields are still null.
    carregaUnidades(m_conexao);
    edtValorUnitario = new QLineEdit(QStringLiteral("0,00"));
    edtValorUnitario->setObjectName(QStringLiteral("edtValorUnitario"));
    edTotal = new QLineEdit(QStringLiteral("0,00"));
    edTotal->setObjectName(QStringLiteral("edTotal"));
    edTotal->setReadOnly(true);
    f->addRow(QStringLiteral("KIT:"), lblKit);
    f->addRow(QStringLiteral("Código de Barras:"), edtCodBarras);
    f->addRow(QStringLiteral("Referência:"), edtReferencia);
    {
        auto *unidade = new QHBoxLayout;
        unidade->addWidget(cbUnidade, 1);
        auto *btnUnidades = new QPushButton(QStringLiteral("..."));
        btnUnidades->setObjectName(QStringLiteral("btnCadastroUnidades"));
        btnUnidades->setToolTip(QStringLiteral("Abrir o cadastro de unidades de medida"));
        unidade->addWidget(btnUnidades);
        f->addRow(QStringLiteral("Unidade:"), unidade);
        connect(btnUnidades, &QPushButton::clicked, this, [this] {
            {
                TFormCadUni_Medidas unidades(m_conexao, this);
                unidades.exec();
            }
            // Reloads after the registry has closed, whether or not something was changed there.
            // The combo is connected by now, so the total is worked out again as the list is
            // rebuilt.
            carregaUnidades(m_conexao);
        });
    }
    f->addRow(QStringLiteral("Unitário R$:"), edtValorUnitario);
    f->addRow(QStringLiteral("Total R$:"), edTotal);
    raiz->addLayout(f);
    raiz->addWidget(BotoesOk(this, [this] { btnOKClick(); }));
    connect(edtValorUnitario, &QLineEdit::editingFinished, this, &TfrmCadEmbalagens::mostraTotal);
    connect(edtCodBarras, &QLineEdit::editingFinished, this, &TfrmCadEmbalagens::edtCodBarrasExit);
    connect(cbUnidade, &QComboBox::currentIndexChanged, this, &TfrmCadEmbalagens::mostraTotal);
}

// Keeps m_unidades and the combo in the same order, since dados() uses the combo's index to find
// the unit. Entries must not be sorted or inserted in one of them alone.
void TfrmCadEmbalagens::carregaUnidades(platform::db::Connection &conexao)
{
    // The choice is remembered by the unit's code, not by its position, as the reloaded list may
    // have a different order. If the code is gone, findData gives -1 and no unit stays selected.
    const QString escolhida = cbUnidade->currentData().toString();
    m_unidades = UnidadesConversao(conexao);
    cbUnidade->clear();
    for (const auto &u : m_unidades)
        cbUnidade->addItem(u.descUndConv(), u.unidade);
    cbUnidade->setCurrentIndex(cbUnidade->findData(escolhida));
}

// Works on copies of both fields. ConfereGtin can change the reference, and the changed text is
// written back in the one case where the code moves there. When the code is refused or kept the
// focus goes back to the bar code, while a valid code lets the user move on.
void TfrmCadEmbalagens::edtCodBarrasExit()
{
    QString codigo = edtCodBarras->text(), referencia = edtReferencia->text();
    InteracaoFormularioProduto interacao;
    switch (ConfereGtin(codigo, referencia, interacao)) {
    case DestinoGtin::Recusado:
        shared::MostraMensagem(MensagemGtinInvalido(), platform::MessageKind::Information);
        edtCodBarras->clear();
        edtCodBarras->setFocus();
        break;
    case DestinoGtin::MovidoParaReferencia:
        edtCodBarras->clear();
        edtReferencia->setText(referencia);
        edtReferencia->setFocus();
        break;
    case DestinoGtin::Mantido:
        edtCodBarras->setFocus();
        break;
    case DestinoGtin::Valido:
        break;
    }
}

// Gathers the fields as they stand, without checking them, for both the running total and the
// validation. With no unit selected d.unidade keeps its default value.
TDadosEmbalagem TfrmCadEmbalagens::dados() const
{
    TDadosEmbalagem d;
    d.codBarras = edtCodBarras->text();
    d.referencia = edtReferencia->text();
    const int i = cbUnidade->currentIndex();
    if (i >= 0 && i < int(m_unidades.size()))
        d.unidade = m_unidades[size_t(i)];
    // Unreadable text counts as zero, so "abc" and an empty field give the same price and
    // ValidaEmbalagem cannot tell them apart.
    d.valorUnitario = LeQtd(edtValorUnitario->text()).value_or(Currency(0));
    return d;
}

void TfrmCadEmbalagens::mostraTotal()
{
    // Pads the number to six digits: 42 is shown as 000042, and a longer number is shown whole.
    // The label is written nowhere else, so this method must run after iID is set.
    lblKit->setText(QStringLiteral("%1").arg(iID, 6, 10, QLatin1Char('0')));
    edTotal->setText(shared::FormataPreco(TotalEmbalagem(dados())));
}

// Validates and closes but saves nothing; the caller reads dados() after acceptance. idAtual,
// outras and the product's own codes must be filled in first, because the values are checked
// against them.
void TfrmCadEmbalagens::btnOKClick()
{
    if (auto r = ValidaEmbalagem(dados(), idAtual, outras, codBarraProduto, referenciaProduto)) {
        shared::CaixaMensagem(r->first, QStringLiteral("Atenção"), platform::MbIconInformation);
        // The second part of the result is the object name of the field to correct.
        if (auto *w = findChild<QWidget *>(r->second))
            w->setFocus();
        return;
    }
    accept();
}

// --- TfrmCadFotoEstoque

TfrmCadFotoEstoque::TfrmCadFotoEstoque(TFotosProduto &fotos, int indice, QWidget *parent)
    : QDialog(parent), m_fotos(fotos), m_indice(indice)
{
    // Keeps a reference to the caller's photo list, which must outlive the dialog. A negative
    // index means a new photo: the frame stays empty and the box starts unticked.
    setObjectName(QStringLiteral("frmCadFotoEstoque"));
    setWindowTitle(QStringLiteral("Foto do Produto"));
    auto *raiz = new QVBoxLayout(this);
    frame = new TFrFoto;
    frame->setMinimumSize(330, 250);
    raiz->addWidget(frame);
    chkPrincipal = new QCheckBox(QStringLiteral("Foto Principal"));
    chkPrincipal->setObjectName(QStringLiteral("chkPrincipal"));
    raiz->addWidget(chkPrincipal);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Confirma"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(b, &QDialogButtonBox::accepted, this, &TfrmCadFotoEstoque::btnConfirmaClick);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    raiz->addWidget(b);
    if (indice >= 0) {
        const auto lista = fotos.fotos();
        frame->Carregafoto(lista.at(size_t(indice)).foto);
        chkPrincipal->setChecked(lista.at(size_t(indice)).principal);
    }
    // Comes after the stored mark is loaded so that it can override it. When this photo has to be
    // the main one the box is ticked and locked, and a disabled box still reports its tick to
    // btnConfirmaClick().
    if (fotos.principalObrigatoria(indice)) {
        chkPrincipal->setChecked(true);
        chkPrincipal->setEnabled(false);
    }
}

// The photo list is changed here and nowhere earlier, so Cancel leaves it as it was. The same
// index tells the list whether to add or replace.
void TfrmCadFotoEstoque::btnConfirmaClick()
{
    m_fotos.confirma(m_indice, frame->foto(), chkPrincipal->isChecked());
    accept();
}

} // namespace tavil::backoffice
