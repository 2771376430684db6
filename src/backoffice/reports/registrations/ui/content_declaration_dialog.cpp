/*
 * Shows the declaration of one sale as an editable form, and prints what the form holds. The
 * constructor loads m_dados, builds the widgets and copies the data into them; from then on the
 * widgets hold the current values and m_dados is a copy refreshed on demand. leTela reads the
 * screen back through LePessoa and leItens, and both declaracao and btnImprimirClick call it
 * before they use m_dados. A change in the goods grid takes a shorter path: atualizaTotais rereads
 * the rows and rewrites the two total labels. Texts turn into figures through Numero, and figures
 * into texts through Decimal.
 */
#include "backoffice/reports/registrations/ui/content_declaration_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/currency.h"
#include "platform/core/format.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/control_helpers.h"

namespace tavil::backoffice {

namespace {

// The order matches the header labels and the textos array in mostraItens, so a column moves in
// all three places together.
constexpr int kColItem = 0, kColDescricao = 1, kColQuantidade = 2, kColValor = 3;

// "1.234,56" or "1234.56" as a number (0 for an empty or unreadable text).
double Numero(const QString &texto)
{
    // An optional leading "R$" is dropped, so an amount copied with its currency sign still reads
    // as a number.
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    // A comma marks the Brazilian form: dots are then thousands marks and go away before the comma
    // becomes the decimal point. "R$ 1.234,56" turns into "1.234,56", "1234,56" and at last
    // "1234.56". Without a comma the dot stays the decimal point, so "12.50" reads as 12.5.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// The one formatter for quantities, values, weight and totals. Its text goes back through Numero
// when the screen is read, so the two have to agree on the separators.
QString Decimal(double v)
{
    return platform::FormatFloat(QStringLiteral(",#0.00"), platform::Currency::fromDouble(v));
}

QLabel *Titulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignCenter);
    // A later setStyleSheet on the label replaces this one whole, which is why the main title
    // repeats the bold weight when it sets its size.
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// One person block: its edits (with the fields' sizes) in the order of TPessoaDeclaracao.
QGroupBox *BlocoPessoa(const QString &titulo, const char *prefixo, int primeiraLinha, QLineEdit *(&edits)[7],
                       QWidget *pai)
{
    // The caller's array is taken by reference and filled here; its length of 7 is part of the
    // type, so an array of another size does not compile. The edits belong to the group box, and
    // the array just points at them.
    auto *g = new QGroupBox(titulo, pai);
    auto *f = new QGridLayout(g);
    const struct
    {
        // Labels carry accents and are read as UTF-8 below; the names are plain ASCII and end up
        // in the object names.
        const char *rotulo, *nome;
        int tamanho;
    } campos[] = {{"NOME:", "Nome", 60},    {"ENDEREÇO:", "Endereco1", primeiraLinha},
                  {"", "Endereco2", 60},    {"CIDADE:", "Cidade", 30},
                  {"UF:", "UF", 2},         {"CEP:", "CEP", 9},
                  {"CPF/CNPJ:", "CNPJ", 18}};
    for (int i = 0; i < 7; ++i) {
        edits[i] = new QLineEdit(g);
        // Prefix and name are joined, so "Remet" with "CEP" gives edtRemetCEP.
        edits[i]->setObjectName(
            QStringLiteral("edt%1%2").arg(QLatin1String(prefixo), QLatin1String(campos[i].nome)));
        // The limit also cuts text set by code: a longer loaded value is shown shortened, and
        // leTela then reads the shortened text back.
        edits[i]->setMaxLength(campos[i].tamanho);
    }
    f->addWidget(new QLabel(QString::fromUtf8(campos[0].rotulo), g), 0, 0);
    f->addWidget(edits[0], 0, 1, 1, 5);
    f->addWidget(new QLabel(QString::fromUtf8(campos[1].rotulo), g), 1, 0);
    f->addWidget(edits[1], 1, 1, 1, 5);
    // The second address line has an empty label in the table, so it gets no label widget and sits
    // right under the first.
    f->addWidget(edits[2], 2, 1, 1, 5);
    f->addWidget(new QLabel(QString::fromUtf8(campos[3].rotulo), g), 3, 0);
    f->addWidget(edits[3], 3, 1);
    f->addWidget(new QLabel(QString::fromUtf8(campos[4].rotulo), g), 3, 2);
    f->addWidget(edits[4], 3, 3);
    f->addWidget(new QLabel(QString::fromUtf8(campos[5].rotulo), g), 3, 4);
    f->addWidget(edits[5], 3, 5);
    f->addWidget(new QLabel(QString::fromUtf8(campos[6].rotulo), g), 4, 0);
    f->addWidget(edits[6], 4, 1, 1, 5);
    return g;
}

void MostraPessoa(QLineEdit *(&edits)[7], const TPessoaDeclaracao &p)
{
    // The same order as campos in BlocoPessoa and in LePessoa. A swap in one of them would put
    // values in the wrong field without any compile error.
    const QString valores[] = {p.NOME, p.ENDERECO1, p.ENDERECO2, p.CIDADE, p.UF, p.CEP, p.CNPJ};
    for (int i = 0; i < 7; ++i)
        edits[i]->setText(valores[i]);
}

void LePessoa(QLineEdit *(&edits)[7], TPessoaDeclaracao &p)
{
    // Pointers to the members let one loop write them, the mirror image of MostraPessoa.
    QString *campos[] = {&p.NOME, &p.ENDERECO1, &p.ENDERECO2, &p.CIDADE, &p.UF, &p.CEP, &p.CNPJ};
    for (int i = 0; i < 7; ++i)
        *campos[i] = edits[i]->text();
}

} // namespace

// m_dados is loaded in the initializer list, before any widget exists, so an exception from the
// load leaves no half-built window. hoje is a parameter so that a caller can fix the date passed
// to the load.
TfmDeclaracaoConteudo::TfmDeclaracaoConteudo(platform::db::Connection &conexao, int idNfvenda,
                                             QWidget *parent, const QDate &hoje)
    : QDialog(parent), m_dados(CarregaDeclaracao(conexao, idNfvenda, hoje))
{
    setObjectName(QStringLiteral("fmDeclaracaoConteudo"));
    setWindowTitle(QStringLiteral("Declaração de Conteúdo"));
    resize(736, 684);
    auto *v = new QVBoxLayout(this);
    auto *titulo = Titulo(QStringLiteral("DECLARAÇÃO DE CONTEÚDO"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    v->addWidget(titulo);
    auto *pessoas = new QHBoxLayout;
    // The first address line takes 38 characters for the sender but 36 for the recipient; the
    // other limits are the same in both blocks.
    pessoas->addWidget(BlocoPessoa(QStringLiteral("R E M E T E N T E"), "Remet", 38, edtRemetente, this));
    pessoas->addWidget(
        BlocoPessoa(QStringLiteral("D E S T I N A T Á R I O"), "Dest", 36, edtDestinatario, this));
    v->addLayout(pessoas);

    v->addWidget(Titulo(QStringLiteral("I D E N T I F I C A Ç Ã O   D O S   B E N S"), this));
    grdItens = new QTableWidget(0, 4, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("ITEM"), QStringLiteral("CONTEÚDO"),
                                         QStringLiteral("QUANT."), QStringLiteral("VALOR")});
    grdItens->verticalHeader()->hide();
    // the goods are typed cell after cell: Tab between the cells, Ctrl+Tab on to the next control
    shared::GradeDeDigitacao(grdItens);
    // The description takes the width left over by the three fixed columns.
    grdItens->horizontalHeader()->setSectionResizeMode(kColDescricao, QHeaderView::Stretch);
    grdItens->setColumnWidth(kColItem, 50);
    grdItens->setColumnWidth(kColQuantidade, 90);
    grdItens->setColumnWidth(kColValor, 110);
    // eight lines in view, the rest by scrolling
    grdItens->setFixedHeight(grdItens->horizontalHeader()->sizeHint().height() + 8 * 24 + 4);
    v->addWidget(grdItens);

    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("TOTAIS:"), this));
    lblTotalQuantidade = new QLabel(this);
    lblTotalQuantidade->setObjectName(QStringLiteral("lblTotalQuantidade"));
    lblTotalValor = new QLabel(this);
    lblTotalValor->setObjectName(QStringLiteral("lblTotalValor"));
    totais->addWidget(lblTotalQuantidade);
    totais->addWidget(lblTotalValor);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("PESO TOTAL (KG):"), this));
    edtPesoTotal = new QLineEdit(this);
    edtPesoTotal->setObjectName(QStringLiteral("edtPesoTotal"));
    totais->addWidget(edtPesoTotal);
    v->addLayout(totais);

    v->addWidget(Titulo(QStringLiteral("D E C L A R A Ç Ã O"), this));
    memoDeclaracao = new QPlainTextEdit(this);
    memoDeclaracao->setObjectName(QStringLiteral("memoDeclaracao"));
    // Tab leaves the text instead of putting a tab character into it, so the keyboard can reach
    // the fields below.
    memoDeclaracao->setTabChangesFocus(true);
    memoDeclaracao->setFixedHeight(90);
    v->addWidget(memoDeclaracao);
    auto *data = new QHBoxLayout;
    // For the edits with a length limit. The total weight is made by hand above because it has
    // none.
    const auto campo = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    edtCidade = campo("edtCidade", 30);
    edtDia = campo("edtDia", 2);
    edtMes = campo("edtMes", 15);
    edtAno = campo("edtAno", 4);
    data->addWidget(edtCidade, 3);
    data->addWidget(new QLabel(QStringLiteral(","), this));
    data->addWidget(edtDia, 1);
    data->addWidget(new QLabel(QStringLiteral("de"), this));
    data->addWidget(edtMes, 2);
    data->addWidget(new QLabel(QStringLiteral("de"), this));
    data->addWidget(edtAno, 1);
    v->addLayout(data);
    auto *assinatura = new QLabel(QStringLiteral("Assinatura do Declarante/Remetente"), this);
    assinatura->setAlignment(Qt::AlignCenter);
    v->addWidget(assinatura);
    auto *obs = new QFormLayout;
    edtObservacao = campo("edtObservacao", 200);
    obs->addRow(QStringLiteral("OBSERVAÇÃO:"), edtObservacao);
    v->addLayout(obs);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnCancelar);
    v->addLayout(botoes);
    connect(btnImprimir, &QPushButton::clicked, this, &TfmDeclaracaoConteudo::btnImprimirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Set before the window is handed out, so btnImprimirClick finds a target unless someone later
    // assigns an empty function.
    imprime = [this](const platform::report::PreparedReport &r) {
        platform::report::printWithDialog(r, this);
    };

    // Filling starts once the widgets are built: mostraItens ends in atualizaTotais, which writes
    // both total labels, so they have to exist by now.
    MostraPessoa(edtRemetente, m_dados.remetente);
    MostraPessoa(edtDestinatario, m_dados.destinatario);
    mostraItens();
    edtPesoTotal->setText(Decimal(m_dados.PESOTOTALKG));
    QString declaracao = m_dados.DECLARACAO;
    // Carriage returns become newlines for the editor. leTela does not turn them back, so after a
    // read DECLARACAO holds newlines.
    declaracao.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    memoDeclaracao->setPlainText(declaracao);
    edtCidade->setText(m_dados.CIDADE);
    edtDia->setText(QString::number(m_dados.DIA));
    edtMes->setText(m_dados.MES);
    edtAno->setText(QString::number(m_dados.ANO));
    edtObservacao->setText(m_dados.OBSERVACAO);
    // The totals follow every change of a line (an edit is taken when it is left or with Enter).
    connect(grdItens, &QTableWidget::itemChanged, this, [this] {
        // If the grid were refilled with this handler active, the first cell set would make
        // leItens copy the cells still blank over m_dados, losing the lines not yet shown.
        if (!m_mostrando)
            atualizaTotais();
    });
}

void TfmDeclaracaoConteudo::mostraItens()
{
    // Raised for the whole fill and lowered just before the closing atualizaTotais, which then
    // reads complete rows.
    m_mostrando = true;
    grdItens->setRowCount(int(m_dados.itens.size()));
    for (int r = 0; r < int(m_dados.itens.size()); ++r) {
        const TItemDeclaracao &i = m_dados.itens[size_t(r)];
        // An empty line shows blanks instead of "0" and "0,00", so that leItens can recognise it
        // as empty again. Its description is shown either way.
        const QString textos[] = {i.vazio ? QString() : QString::number(i.NUM_ITEM), i.DESCRICAO,
                                  i.vazio ? QString() : Decimal(i.QUANTIDADE),
                                  i.vazio ? QString() : Decimal(i.VALOR)};
        for (int c = 0; c < 4; ++c) {
            // The table takes ownership of the item and deletes the one it replaces.
            auto *item = new QTableWidgetItem(textos[c]);
            if (c != kColDescricao)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdItens->setItem(r, c, item);
        }
    }
    // Typing starts in the first description, not in the item number.
    if (grdItens->rowCount() > 0)
        grdItens->setCurrentCell(0, kColDescricao);
    m_mostrando = false;
    atualizaTotais();
}

// Copies the grid into m_dados.itens. Whether a row is empty is judged from the cell texts and not
// from the parsed figures: a row with just "0" as quantity counts as filled, although its
// QUANTIDADE is 0.
void TfmDeclaracaoConteudo::leItens()
{
    // Rows and items have the same count after mostraItens; both are tested so that neither index
    // can run past its end. Rows are matched by position, so the grid must keep the order of
    // itens.
    for (int r = 0; r < grdItens->rowCount() && r < int(m_dados.itens.size()); ++r) {
        TItemDeclaracao &i = m_dados.itens[size_t(r)];
        // A cell without an item reads as empty text.
        const auto texto = [&](int c) {
            return grdItens->item(r, c) ? grdItens->item(r, c)->text() : QString();
        };
        // Text that is not a whole number gives 0.
        i.NUM_ITEM = texto(kColItem).trimmed().toInt();
        // The cell itself has no length limit, so the cut to 50 characters happens here; the grid
        // goes on showing the full text.
        i.DESCRICAO = texto(kColDescricao).left(50);
        i.QUANTIDADE = Numero(texto(kColQuantidade));
        i.VALOR = Numero(texto(kColValor));
        // a row typed on screen prints like the sale's
        i.vazio = texto(kColItem).trimmed().isEmpty() && i.DESCRICAO.trimmed().isEmpty() &&
                  texto(kColQuantidade).trimmed().isEmpty() && texto(kColValor).trimmed().isEmpty();
    }
}

// Brings m_dados up to date with every editable field. Nothing is refused: an unreadable weight,
// day or year becomes 0.
void TfmDeclaracaoConteudo::leTela()
{
    LePessoa(edtRemetente, m_dados.remetente);
    LePessoa(edtDestinatario, m_dados.destinatario);
    leItens();
    m_dados.PESOTOTALKG = Numero(edtPesoTotal->text());
    m_dados.DECLARACAO = memoDeclaracao->toPlainText();
    m_dados.CIDADE = edtCidade->text();
    m_dados.DIA = edtDia->text().trimmed().toInt();
    m_dados.MES = edtMes->text();
    m_dados.ANO = edtAno->text().trimmed().toInt();
    m_dados.OBSERVACAO = edtObservacao->text();
}

void TfmDeclaracaoConteudo::atualizaTotais()
{
    // The sums come from m_dados, so the rows are read first. A quantity that does not read as a
    // number adds 0.
    leItens();
    lblTotalQuantidade->setText(Decimal(m_dados.totalQuantidade()));
    lblTotalValor->setText(QStringLiteral("R$ ") + Decimal(m_dados.totalValor()));
}

const TDeclaracaoConteudo &TfmDeclaracaoConteudo::declaracao()
{
    // The returned reference points into the window and shows the screen as of this call; later
    // edits appear in it after the next read.
    leTela();
    return m_dados;
}

void TfmDeclaracaoConteudo::btnImprimirClick()
{
    // Edits other than those in the grid reach m_dados here, so the report has to be built after
    // this call.
    leTela();
    platform::report::Report relatorio;
    MontaRelatorioDeclaracao(relatorio, m_dados);
    // When preparing fails nothing is printed, and the window stays open with its contents.
    if (!relatorio.prepare())
        return;
    imprime(relatorio.prepared());
    // Back to the first description, ready for a correction and another print.
    if (grdItens->rowCount() > 0)
        grdItens->setCurrentCell(0, kColDescricao);
}

void AbreDeclaracaoConteudo(platform::db::Connection &conexao, int idNfvenda, QWidget *parent)
{
    // Tested before the window is made, because its constructor already reads the database.
    if (idNfvenda < 1) {
        shared::MostraMensagem(MensagemSemVendaDeclaracao(), platform::MessageKind::Information);
        return;
    }
    // Lives on the stack: exec blocks until the window closes, and the edits are gone when the
    // function returns. An exception from the constructor passes to the caller before anything is
    // shown.
    TfmDeclaracaoConteudo janela(conexao, idNfvenda, parent);
    janela.exec();
}

} // namespace tavil::backoffice
