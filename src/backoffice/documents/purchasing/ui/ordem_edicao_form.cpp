/*
 * Edits one purchase order line in a dialog: a product search, quantity, unit price, discount and
 * notes, next to the product's stock and purchase history. For an existing line the caller loads
 * it before showing the dialog, and the first show then prepares the fields. Choosing a product,
 * by search or from the loaded line, goes through one method that stores its identity, refreshes
 * the history and may warn that the order already has it. OK validates and accepts; the caller
 * then reads the public members and the value accessors. A rejected dialog can also carry an
 * answer, in iItem_Agrupar.
 */
#include "backoffice/documents/purchasing/ui/ordem_edicao_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/registrations/products/ui/product_search_frame.h"
#include "platform/core/format.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::purchasing {

namespace {

// Text that cannot be read counts as zero, so the accessors cannot tell a bad entry from a real
// zero. btnOKClick therefore validates the texts themselves.
Currency leCampo(const QLineEdit *campo)
{
    Currency v;
    return LeValor(campo->text(), &v) ? v : Currency();
}

} // namespace

TFormCompra_Ordem_Edicao::TFormCompra_Ordem_Edicao(platform::db::Connection &conexao, int idFuncionario,
                                                   QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_idFuncionario(idFuncionario)
{
    setObjectName(QStringLiteral("FormCompra_Ordem_Edicao"));
    setWindowTitle(QStringLiteral("Ordem de Compra"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Produto/Serviço:"), this));
    FrPadrao_pesquisa1 = new TFrPadrao_pesquisa(conexao, this);
    FrPadrao_pesquisa1->setObjectName(QStringLiteral("FrPadrao_pesquisa1"));
    FrPadrao_pesquisa1->setTipo(QLatin1Char('E'));
    // The buyer sees each product's price, stock and reserve while choosing it.
    FrPadrao_pesquisa1->DBGridProdutos->setColumns(
        {{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Ident."), 60},
         {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto/Serviço"), 320},
         {QStringLiteral("PRC_VENDA"), QStringLiteral("Preço"), 80},
         {QStringLiteral("QTD_ATUAL"), QStringLiteral("Estoque"), 80},
         {QStringLiteral("QTD_RESERV"), QStringLiteral("Reserva"), 80}});
    // The formats are applied after each opening of the dataset, when its fields can be looked up.
    // A field absent from the result is skipped.
    FrPadrao_pesquisa1->cdsEstoque().afterOpen = [](platform::dataset::ClientDataSet &cds) {
        const std::pair<const char *, const QString &> mascaras[] = {{"PRC_VENDA", shared::sFormatoPreco},
                                                                     {"QTD_ATUAL", shared::sFormatoQtde},
                                                                     {"QTD_RESERV", shared::sFormatoQtde}};
        for (const auto &[campo, mascara] : mascaras)
            if (platform::dataset::Field *f = cds.findField(QLatin1String(campo)))
                f->setDisplayFormat(mascara);
    };
    v->addWidget(FrPadrao_pesquisa1);

    auto *campos = new QGridLayout;
    edtQuantidade = CriaCampo(this, "edtQuantidade", true, 14);
    edtValorUnitario = CriaCampo(this, "edtValorUnitario", true, 14);
    edtValorDesconto = CriaCampo(this, "edtValorDesconto", true, 14);
    campos->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Valor Unitário"), this), 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor Desconto"), this), 0, 2);
    campos->addWidget(edtQuantidade, 1, 0);
    campos->addWidget(edtValorUnitario, 1, 1);
    campos->addWidget(edtValorDesconto, 1, 2);
    v->addLayout(campos);
    v->addWidget(new QLabel(QStringLiteral("Observações - F3 - Importar do Item"), this));
    memoObservacao = new QPlainTextEdit(this);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setMaximumHeight(60);
    // Tab leaves the notes for the next control instead of inserting a tab character.
    memoObservacao->setTabChangesFocus(true);
    v->addWidget(memoObservacao);
    btnApagarObs = new QPushButton(QStringLiteral("Apagar observações"), this);
    btnApagarObs->setObjectName(QStringLiteral("btnApagarObs"));
    v->addWidget(btnApagarObs, 0, Qt::AlignLeft);

    gbHistorico = new QGroupBox(QStringLiteral("Histórico "), this);
    gbHistorico->setObjectName(QStringLiteral("gbHistorico"));
    auto *h = new QGridLayout(gbHistorico);
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(QStringLiteral("0,00"), this);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblQtdAtual = rotulo("lblQtdAtual");
    lblQtdMinima = rotulo("lblQtdMinima");
    lblMedia = rotulo("lblMedia");
    lblSugestao = rotulo("lblSugestao");
    // The suggestion starts blank rather than "0,00", matching ProdutoEscolhido, which leaves it
    // blank when there is nothing to suggest.
    lblSugestao->clear();
    h->addWidget(new QLabel(QStringLiteral("Quantidade Atual"), gbHistorico), 0, 0);
    h->addWidget(lblQtdAtual, 0, 1);
    h->addWidget(new QLabel(QStringLiteral("Quantidade Mínima"), gbHistorico), 1, 0);
    h->addWidget(lblQtdMinima, 1, 1);
    h->addWidget(new QLabel(QStringLiteral("Média de Venda (3 meses)"), gbHistorico), 2, 0);
    h->addWidget(lblMedia, 2, 1);
    h->addWidget(new QLabel(QStringLiteral("Sugestão Compra"), gbHistorico), 3, 0);
    h->addWidget(lblSugestao, 3, 1);
    h->addWidget(new QLabel(QStringLiteral("Compras (últimas 10)"), gbHistorico), 0, 2);
    gridCompras =
        CriaGrade(gbHistorico, "gridCompras",
                  {QStringLiteral("Data"), QStringLiteral("Valor (R$)"), QStringLiteral("Fornecedor")});
    // The purchases are for reading only, so the grid stays out of the Tab order and of the Enter
    // navigation between fields.
    gridCompras->setFocusPolicy(Qt::NoFocus);
    h->addWidget(gridCompras, 1, 2, 4, 1);
    v->addWidget(gbHistorico);

    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    // These controls send their events through eventFilter, which handles blank values on leaving
    // a field and the Enter and F3 keys.
    for (QLineEdit *e : {edtQuantidade, edtValorUnitario, edtValorDesconto})
        e->installEventFilter(this);
    memoObservacao->installEventFilter(this);
    FrPadrao_pesquisa1->EditProduto->installEventFilter(this);

    connect(btnOK, &QPushButton::clicked, this, &TFormCompra_Ordem_Edicao::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApagarObs, &QPushButton::clicked, memoObservacao, &QPlainTextEdit::clear);
    connect(FrPadrao_pesquisa1, &TFrPadrao_pesquisa::escolhido, this, [this] {
        auto &cds = FrPadrao_pesquisa1->cdsEstoque();
        // The identifier comes from the current row of the search dataset, so a closed or empty
        // dataset leaves the present product unchanged.
        if (cds.active() && !cds.isEmpty())
            ProdutoEscolhido(int(cds.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger()));
        if (isVisible()) // the product chosen, its quantity is typed next
            edtQuantidade->setFocus();
    });
    // Typing in the search box drops the product chosen before, so OK cannot store the old product
    // under a new text. Only user edits fire textEdited; the text set by FormShow keeps the
    // identifier.
    connect(FrPadrao_pesquisa1->EditProduto, &QLineEdit::textEdited, this, [this] { idIdentificador = 0; });
    resize(700, 560);
}

// Call it before the dialog is shown: FormShow looks at idIdentificador to decide whether there is
// a product to load.
void TFormCompra_Ordem_Edicao::CarregaLinha(const TItemOrdem &linha)
{
    // Marks the edit of an existing line. ProdutoEscolhido then skips the duplicate warning, which
    // could otherwise be raised by the very line being edited.
    Tag = 1;
    idIdentificador = linha.idIdentificador;
    descricao = linha.prodServ;
    uniMedida = linha.uniMedida;
    referencia = linha.referencia;
    memoObservacao->setPlainText(linha.observacao);
    edtQuantidade->setText(TextoValor(linha.qtdItem));
    edtValorUnitario->setText(TextoValor(linha.vlrUnit));
    edtValorDesconto->setText(TextoValor(linha.vlrDesconto));
}

Currency TFormCompra_Ordem_Edicao::Quantidade() const
{
    return leCampo(edtQuantidade);
}
Currency TFormCompra_Ordem_Edicao::ValorUnitario() const
{
    return leCampo(edtValorUnitario);
}
Currency TFormCompra_Ordem_Edicao::ValorDesconto() const
{
    return leCampo(edtValorDesconto);
}

void TFormCompra_Ordem_Edicao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Qt sends a show event each time the dialog reappears. The flag limits FormShow to the first
    // one, so values already typed are not prepared again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCompra_Ordem_Edicao::FormShow()
{
    // The parameter is read only while the member is empty, so a value set before the dialog is
    // shown takes precedence.
    if (avisarItemLancado.isEmpty())
        avisarItemLancado = shared::LeParametro(m_conexao, QStringLiteral("AVISAR_ITEM_LANCADO"));
    // The employee's setting picks how the search matches: 0 the whole field, 1 the beginning, 2
    // any part. Another value leaves the frame's mode as it is.
    switch (ModoPesquisaFuncionario(m_conexao, m_idFuncionario)) {
    case 0:
        FrPadrao_pesquisa1->setModo(TModoPesquisa::CampoInteiro);
        break;
    case 2:
        FrPadrao_pesquisa1->setModo(TModoPesquisa::Contendo);
        break;
    case 1:
        FrPadrao_pesquisa1->setModo(TModoPesquisa::ComecandoCom);
        break;
    default:
        break;
    }
    // A field that is blank, unreadable or zero is shown as "0,00"; values loaded from a line stay
    // as they are.
    for (QLineEdit *e : {edtQuantidade, edtValorUnitario, edtValorDesconto})
        if (leCampo(e) == Currency())
            e->setText(QStringLiteral("0,00"));
    // With a loaded product its history is fetched at once and the focus goes to the quantity. A
    // new line starts in the product search.
    if (idIdentificador > 0) {
        FrPadrao_pesquisa1->EditProduto->setText(descricao.toUpper());
        ProdutoEscolhido(idIdentificador);
        edtQuantidade->setFocus();
    } else {
        FrPadrao_pesquisa1->EditProduto->setFocus();
    }
}

// Single entry point for a product, used by the search signal and by FormShow. It queries the
// database for the product, its history and its latest purchases on every call.
void TFormCompra_Ordem_Edicao::ProdutoEscolhido(int ident)
{
    if (const auto p = ProdutoOrdem(m_conexao, ident)) {
        idIdentificador = p->idIdentificador;
        descricao = p->descComNivel;
        uniMedida = p->uniMedida;
        referencia = p->referencia;
    }
    const THistoricoProduto h = HistoricoProduto(m_conexao, ident);
    lblQtdAtual->setText(shared::FormataQuantidade(h.qtdAtual));
    lblQtdMinima->setText(shared::FormataQuantidade(h.qtdMinima));
    lblMedia->setText(shared::FormataQuantidade(h.media));
    const Currency sugestao = SugestaoCompraOrdem(h.qtdMinima, h.qtdAtual, h.media);
    // A suggestion of zero or less is shown as blank, not as a number.
    lblSugestao->setText(sugestao > Currency() ? shared::FormataQuantidade(sugestao) : QString());
    const auto compras = UltimasCompras(m_conexao, ident);
    gridCompras->setRowCount(int(compras.size()));
    for (int i = 0; i < int(compras.size()); ++i) {
        const TCompraAnterior &c = compras[std::size_t(i)];
        DefineCelula(gridCompras, i, 0, c.dtEntrada.toString(QStringLiteral("dd/MM/yyyy")));
        DefineCelula(gridCompras, i, 1, platform::FormatFloat(shared::sFormatoPreco, c.vlrUnit), true);
        DefineCelula(gridCompras, i, 2, c.fornecedor);
    }
    // The warning needs the parameter to be "S" and a new line. The stock figures above are
    // refreshed in either case.
    if (avisarItemLancado != QLatin1String("S") || Tag == 1)
        return;
    // Compares with the order's lines in cdsItensClone, passing over those that are not visible.
    for (const TItemOrdem &l : cdsItensClone) {
        if (!l.visivel() || l.idIdentificador != ident)
            continue;
        const int resposta = shared::CaixaMensagem(
            QStringLiteral("Esse item já foi lançado com ") + shared::FormataQuantidade(l.qtdItem) +
                QStringLiteral(" quantidade(s). Deseja alterar a quantidade do item lançado anteriormente?"),
            QStringLiteral("Item já lançado"),
            platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2);
        if (resposta == platform::AnswerYes) {
            // Yes closes the dialog as rejected but leaves the product's identifier here. The
            // caller has to check it after a rejection to tell this answer from a plain cancel.
            iItem_Agrupar = ident;
            reject();
            return;
        }
        // No clears the mark and goes on with the new line. The loop continues, so another visible
        // line with the same product asks again.
        iItem_Agrupar = 0;
        edtQuantidade->setFocus();
    }
}

// Runs when a number field loses focus. A value refused by ConfereNegativo is left as it is; an
// accepted blank becomes "0,00".
void TFormCompra_Ordem_Edicao::saiCampo(QLineEdit *campo)
{
    if (!ConfereNegativo(campo))
        return;
    if (campo->text().trimmed().isEmpty())
        campo->setText(QStringLiteral("0,00"));
}

bool TFormCompra_Ordem_Edicao::eventFilter(QObject *objeto, QEvent *evento)
{
    // The focus event is not consumed, because the line edit still has to process it.
    if (evento->type() == QEvent::FocusOut) {
        for (QLineEdit *e : {edtQuantidade, edtValorUnitario, edtValorDesconto})
            if (objeto == e)
                saiCampo(e);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == memoObservacao && k->key() == Qt::Key_F3 && idIdentificador > 0) {
            const QString nota = ObservacaoProduto(m_conexao, idIdentificador);
            QString texto = memoObservacao->toPlainText();
            // F3 adds the product's own note after the text already typed, separated by a space,
            // so nothing the buyer wrote is lost. Pressing it twice adds the note twice.
            memoObservacao->setPlainText(texto.isEmpty() ? nota : texto + QLatin1Char(' ') + nota);
            return true;
        }
        // Enter on an empty search box closes the dialog as cancelled, a quick way out after the
        // last item. With text in the box the key follows its normal path.
        if (objeto == FrPadrao_pesquisa1->EditProduto &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            FrPadrao_pesquisa1->EditProduto->text().trimmed().isEmpty()) {
            reject();
            return true;
        }
        // Enter moves on through the number fields, and from the discount to the notes. Returning
        // true consumes the key; otherwise it would reach the dialog, where Enter can press a
        // button before the line is complete.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (objeto == edtQuantidade || objeto == edtValorUnitario || objeto == edtValorDesconto)) {
            if (objeto == edtValorDesconto)
                memoObservacao->setFocus();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Each refusal returns with the dialog open and the focus on the field to correct. Only an Ok
// result, or a zero value the user confirms, reaches accept().
void TFormCompra_Ordem_Edicao::btnOKClick()
{
    // Stops at the first field refused, before the line as a whole is checked.
    for (QLineEdit *e : {edtQuantidade, edtValorUnitario, edtValorDesconto})
        if (!ConfereNegativo(e))
            return;
    using V = TVerificacaoItemOrdem;
    const auto aviso = [](const QString &t) { shared::MostraMensagem(t, shared::MessageKind::Information); };
    // Passes the typed texts rather than Quantidade() and the other accessors, which would turn a
    // blank or unreadable entry into zero and hide the difference.
    switch (VerificaItemOrdem(idIdentificador > 0, edtQuantidade->text(), edtValorUnitario->text(),
                              edtValorDesconto->text())) {
    case V::SemProduto:
        aviso(QStringLiteral("Campo %1 deve ser selecionado.").arg(QStringLiteral("Produto/Serviço:")));
        FrPadrao_pesquisa1->EditProduto->setFocus();
        return;
    case V::QuantidadeInvalida:
        aviso(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade")));
        edtQuantidade->setFocus();
        return;
    case V::QuantidadeExcessiva:
        aviso(QStringLiteral("Valor inválido."));
        edtQuantidade->setFocus();
        return;
    case V::UnitarioVazio:
        aviso(QStringLiteral("Valor inválido."));
        edtValorUnitario->setFocus();
        return;
    case V::TotalNaoPositivo:
        aviso(QStringLiteral("Valor total precisa ser maior que zero."));
        edtValorDesconto->setFocus();
        return;
    // A zero is allowed if the user insists, so this is a question and not a refusal: No leaves
    // the switch and accepts the line.
    case V::ValorZerado:
        if (shared::CaixaMensagem(
                QStringLiteral("O Valor Unitário ou a Quantidade está zerada, deseja informar um "
                               "valor?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            (Quantidade() == Currency() ? edtQuantidade : edtValorUnitario)->setFocus();
            return;
        }
        break;
    case V::Ok:
        break;
    }
    accept();
}

} // namespace tavil::backoffice::purchasing
