/*
 * Dialog that works out a sale price from a cost and six percentages. The caller sets
 * `simplesNacional` and calls setCusto before showing it, because the first show loads the default
 * percentages and computes at once with FCusto. From then on leaving a field runs Calcula, which
 * reads the fields through Entradas, keeps the price in FPrecoVenda and refreshes the labels and
 * the explanation page. "Aplicar" computes again, saves the parameters and accepts; the caller
 * then reads the price with PrecoVenda().
 */
#include "backoffice/registrations/prices/ui/price_assistant_form.h"

#include <stdexcept>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {
// Formats for the labels only; FCusto and FPrecoVenda keep the value they were given.
QString Moeda(Currency v)
{
    return platform::FormatFloat(QStringLiteral("#,##0.00"), v);
}
} // namespace

// Builds the widgets and connections without computing anything; the figures first appear in
// FormShow. The widgets belong to their Qt parents, so there is no destructor work.
TFormAssistentePrecoVenda::TFormAssistentePrecoVenda(platform::db::Connection &conexao, int idEstoque,
                                                     QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_idEstoque(idEstoque)
{
    setWindowTitle(QStringLiteral("Assistente para calcular o preço de venda"));
    setObjectName(QStringLiteral("TFormAssistentePrecoVenda"));
    setFixedWidth(410);
    auto *raiz = new QVBoxLayout(this);
    auto *aviso =
        new QLabel(QStringLiteral("Atenção! O assistente de cálculo de preço de venda utiliza o índice de "
                                  "markup. Clique para acessar a base de conhecimento para entender como o "
                                  "cálculo é realizado."),
                   this);
    aviso->setWordWrap(true);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    // A click opens the knowledge-base article on the markup index.
    aviso->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches its events and eventFilter compares the
    // source with m_aviso.
    aviso->installEventFilter(this);
    m_aviso = aviso;
    raiz->addWidget(aviso);
    m_paginas = new QStackedWidget(this);
    raiz->addWidget(m_paginas);

    auto *campos = new QWidget(m_paginas);
    auto *form = new QFormLayout(campos);
    lblCusto1 = new QLabel(campos);
    lblCusto2 = new QLabel(campos);
    lblCusto = new QLabel(campos);
    lblCusto->setObjectName(QStringLiteral("lblCusto"));
    form->addRow(lblCusto1, lblCusto);
    form->addRow(lblCusto2);
    // Creates one percentage field and appends its row, so the order of the calls below is the
    // order on screen. The outer lambda may capture locals by reference because it runs only
    // inside the constructor; the inner one outlives it and therefore captures just `this`.
    auto edit = [&](const char *nome, const QString &rotulo, const QString &dica) {
        auto *e = new QLineEdit(campos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setToolTip(dica);
        form->addRow(rotulo, e);
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // Calcula reports a std::runtime_error itself and rethrows nothing of it; any other
            // standard exception stops here, because Qt does not support exceptions leaving a
            // slot.
            try {
                Calcula();
            } catch (const std::exception &) {
            }
        });
        return e;
    };
    edtIcmsEntrada = edit("edtIcmsEntrada", QStringLiteral("% ICMS de entrada:"),
                          QStringLiteral("Percentual de ICM destacado na nota de compra."));
    lblCreditoIcms = new QLabel(campos);
    form->addRow(QStringLiteral("-R$"), lblCreditoIcms);
    edtIcmsSaida =
        edit("edtIcmsSaida", QStringLiteral("% ICMS de saída:"),
             QStringLiteral("Percentual de ICM na nota de venda (Pode variar para vendas fora do estado)"));
    edtCustoOperacional = edit("edtCustoOperacional", QStringLiteral("% Custo operacional:"),
                               QStringLiteral("Custo Operacional = Despesas Operacionais * 100 / Receitas"));
    edtOutrosImpostos =
        edit("edtOutrosImpostos", QStringLiteral("% Outros impostos:"),
             QStringLiteral("Percentual de outros impostos incidentes (PIS, FINSOCIAL, COFINS, IR)"));
    edtComissao = edit("edtComissao", QStringLiteral("% Comissão:"),
                       QStringLiteral("Percentual de comissão de vendedores (Média)"));
    edtLucro = edit("edtLucro", QStringLiteral("% Lucro desejado:"),
                    QStringLiteral("% de lucro desejado sobre a venda"));
    // The reference is needed so that the new label lands in the member array and not in a copy.
    for (auto &l : lblParcelas) {
        l = new QLabel(campos);
    }
    // The captions must follow the order of `parcelas` in the result, since Calcula fills the
    // labels by index. Index 4 is the profit, which Calcula also resets by number when the
    // computation fails.
    form->addRow(QStringLiteral("+R$ ICMS"), lblParcelas[0]);
    form->addRow(QStringLiteral("+R$ Custo operacional"), lblParcelas[1]);
    form->addRow(QStringLiteral("+R$ Outros impostos"), lblParcelas[2]);
    form->addRow(QStringLiteral("+R$ Comissão"), lblParcelas[3]);
    form->addRow(QStringLiteral("+R$ Lucro"), lblParcelas[4]);
    lblCTV = new QLabel(campos);
    lblMarkup = new QLabel(campos);
    lblPrecoVenda = new QLabel(campos);
    lblPrecoVenda->setObjectName(QStringLiteral("lblPrecoVenda"));
    lblLucroBruto = new QLabel(campos);
    form->addRow(QStringLiteral("% Custo Total da Venda (CTV):"), lblCTV);
    form->addRow(QStringLiteral("Índice de Markup:"), lblMarkup);
    form->addRow(QStringLiteral("Preço de venda"), lblPrecoVenda);
    form->addRow(QStringLiteral("% Lucro Bruto:"), lblLucroBruto);
    // Added first, so it is page 0 of the stack; the explanation added further down is page 1.
    // BitBtnInfoClick and Button1Click rely on these positions.
    m_paginas->addWidget(campos);

    auto *explicacao = new QWidget(m_paginas);
    auto *le = new QVBoxLayout(explicacao);
    le->addWidget(new QLabel(QStringLiteral("Entenda como o preço de venda é calculado:"), explicacao));
    lblExplicacao = new QLabel(explicacao);
    lblExplicacao->setObjectName(QStringLiteral("lblExplicacao"));
    lblExplicacao->setWordWrap(true);
    le->addWidget(lblExplicacao, 1);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), explicacao);
    le->addWidget(fechar);
    m_paginas->addWidget(explicacao);

    // The buttons sit in the outer layout, below the stack, and so stay visible on both pages.
    auto *botoes = new QHBoxLayout;
    BitBtnInfo = new QPushButton(QStringLiteral("?"), this);
    BitBtnInfo->setObjectName(QStringLiteral("BitBtnInfo"));
    BitBtnInfo->setToolTip(QStringLiteral("Clique aqui para ver como a fórmula é calculada"));
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(BitBtnInfo);
    botoes->addStretch();
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    // Cancelling saves nothing, as AplicaAssistente is reached only from btnAplicarClick.
    // PrecoVenda() may still hold a computed price, so the caller has to look at the dialog's
    // result before using it.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnInfo, &QPushButton::clicked, this, [this] { BitBtnInfoClick(); });
    connect(fechar, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// FCusto takes the cost the lookup answers, which can differ from the argument. Members and labels
// change only after the lookup returns, so if it raises they stay as they were. The price is not
// recomputed here; that waits for the next Calcula.
void TFormAssistentePrecoVenda::setCusto(Currency custo)
{
    const TCustoAssistente c = CustoAssistente(m_conexao, m_idEstoque, custo);
    FCusto = c.custo;
    lblCusto1->setText(c.rotulo1);
    lblCusto2->setText(c.rotulo2);
    lblCusto->setText(Moeda(FCusto));
}

void TFormAssistentePrecoVenda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event comes each time the dialog is shown again. Without the flag the defaults would
    // overwrite the percentages already typed. It is set before FormShow so that a show event
    // arriving during that call does not start it twice.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormAssistentePrecoVenda::FormShow()
{
    // Also fills FMargem_PV_Old, which btnAplicarClick later hands to AplicaAssistente, so this
    // must have run before anything is applied.
    const TEntradasAssistente e = PadroesAssistente(m_conexao, m_idEstoque, simplesNacional, &FMargem_PV_Old);
    const std::pair<QLineEdit *, Currency> valores[] = {
        {edtIcmsSaida, e.icmsSaida},           {edtCustoOperacional, e.custoOperacional},
        {edtOutrosImpostos, e.outrosImpostos}, {edtComissao, e.comissao},
        {edtLucro, e.lucroDesejado},           {edtIcmsEntrada, e.icmsEntrada}};
    // setText does not emit editingFinished, so filling the six fields triggers no computation on
    // half-loaded values; the single Calcula below does it. The format has no thousands separator
    // because Entradas parses the same text back.
    for (const auto &[edit, valor] : valores)
        edit->setText(platform::FormatFloat(QStringLiteral("0.00"), valor));
    lblCusto->setText(Moeda(FCusto));
    // An exception from the first computation must not keep the dialog from opening; the user can
    // still correct the fields.
    try {
        Calcula();
    } catch (const std::exception &) {
    }
}

// Takes the values from the text on screen, not from the loaded defaults. A field that is blank or
// not a number counts as 0.
TEntradasAssistente TFormAssistentePrecoVenda::Entradas() const
{
    auto v = [](const QLineEdit *e) { return platform::StrToCurrDef(e->text().trimmed(), Currency()); };
    TEntradasAssistente e;
    e.icmsSaida = v(edtIcmsSaida);
    e.custoOperacional = v(edtCustoOperacional);
    e.outrosImpostos = v(edtOutrosImpostos);
    e.comissao = v(edtComissao);
    e.lucroDesejado = v(edtLucro);
    e.icmsEntrada = v(edtIcmsEntrada);
    return e;
}

// Catches only std::runtime_error, which it turns into a warning and the answer false; other
// exceptions pass to the caller. On failure FPrecoVenda keeps the last computed price, and
// "Aplicar" is disabled until a computation succeeds.
bool TFormAssistentePrecoVenda::Calcula()
{
    const TEntradasAssistente e = Entradas();
    TResultadoAssistente r;
    try {
        r = CalculaPrecoVenda(FCusto, e);
    } catch (const std::runtime_error &erro) {
        lblMarkup->setText(QStringLiteral("0,00"));
        lblPrecoVenda->setText(QStringLiteral("0,00"));
        lblParcelas[4]->setText(QStringLiteral("0,00"));
        btnAplicar->setEnabled(false);
        // The explanation text belongs to the last successful computation, so it is closed off
        // while the current fields give no result.
        BitBtnInfo->setEnabled(false);
        shared::MostraMensagem(QString::fromUtf8(erro.what()), platform::MessageKind::Warning);
        return false;
    }
    // Undoes the disabling of an earlier failed attempt.
    btnAplicar->setEnabled(true);
    BitBtnInfo->setEnabled(true);
    FPrecoVenda = r.precoVenda;
    lblCTV->setText(platform::FormatFloat(QStringLiteral("#,#0.00"), r.ctv));
    lblCreditoIcms->setText(Moeda(r.creditoIcms));
    lblMarkup->setText(platform::FormatFloat(QStringLiteral("#,#0.0000"), r.mkd));
    lblPrecoVenda->setText(Moeda(r.precoVenda));
    // Copies all five parts by index, so the label array and `parcelas` must keep the same length
    // and order.
    for (int i = 0; i < 5; ++i)
        lblParcelas[i]->setText(Moeda(r.parcelas[size_t(i)]));
    lblLucroBruto->setText(Moeda(r.lucroBruto));
    // Rebuilt on every success from the same inputs and result as the labels, so the explanation
    // page agrees with the figures shown.
    lblExplicacao->setText(ExplicacaoAssistente(FCusto, e, r).join(QLatin1Char('\n')));
    return true;
}

QString EnderecoArtigoMarkup()
{
    QString site = shared::LeConfiguracaoSistema().siteFabricante.trimmed();
    // Removes every trailing slash so that the joined path has exactly one: "maker//" is chopped
    // twice and gives "maker/artigos/450".
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/artigos/450");
}

bool TFormAssistentePrecoVenda::eventFilter(QObject *objeto, QEvent *evento)
{
    // Reacts to the release of any mouse button over the notice and consumes that event;
    // everything else goes on to QDialog.
    if (objeto == m_aviso && evento->type() == QEvent::MouseButtonRelease) {
        shared::AbreNavegador(EnderecoArtigoMarkup());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormAssistentePrecoVenda::btnAplicarClick()
{
    // Computes again so that the saved parameters and FPrecoVenda come from the fields as they are
    // now. When it fails the message has been shown and the dialog stays open.
    if (!Calcula())
        return;
    // Saving comes before accept, so an exception here leaves the dialog unaccepted.
    AplicaAssistente(m_conexao, m_idEstoque, Entradas(), FMargem_PV_Old);
    accept();
}

void TFormAssistentePrecoVenda::BitBtnInfoClick()
{
    // Switching pages only hides the fields; what was typed is still there on return.
    m_paginas->setCurrentIndex(1);
}

void TFormAssistentePrecoVenda::Button1Click()
{
    m_paginas->setCurrentIndex(0);
}

} // namespace tavil::backoffice
