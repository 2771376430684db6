#include "pos/sale/ui/closing/expenses_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/format.h"
#include "platform/core/percentage.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos::fechamento {

using platform::Currency;

namespace {

const QString kTipoDesc = QStringLiteral("NFCE_TIPO_DESC");

Currency valor(platform::ui::TKvNumEdit *e)
{
    return Currency::fromDouble(e->NumericValue(), platform::RoundingMode::HalfAwayFromZero);
}

} // namespace

TFormDespesasAdicionais::TFormDespesasAdicionais(TGravacaoVenda &gravacao, bool estacaoSat, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_gravacao(gravacao), m_sat(estacaoSat)
{
    setObjectName(QStringLiteral("FormDespesasAdicionais"));
    setWindowTitle(QStringLiteral("Desconto / Despesas"));
    resize(570, 328);
    const struct
    {
        const char *rotulo;
        platform::ui::TKvNumEdit **edit;
        QComboBox **combo;
        const char *nome, *nomeCombo;
        QLabel **titulo;
    } linhas[] = {
        {"Desconto ( - ) ", &edtDesconto, &cbDesc, "edtDesconto", "cbDesc", nullptr},
        {"Frete (+)", &edtFrete, &cbFrete, "edtFrete", "cbFrete", &lbFrete},
        {"Seguro (+)", &edtSeguro, &cbSeguro, "edtSeguro", "cbSeguro", &lbSeguro},
        {"Outras Despesas (+)", &edtDespesas, &cbDespesas, "edtDespesas", "cbDespesas", nullptr},
    };
    int y = 55;
    for (const auto &l : linhas) {
        auto *r = new QLabel(QString::fromUtf8(l.rotulo), this);
        if (l.titulo)
            *l.titulo = r;
        r->setObjectName(QStringLiteral("lb") + QString::fromLatin1(l.nome).mid(3));
        r->setGeometry(30, y, 200, 30);
        *l.edit = new platform::ui::TKvNumEdit(this);
        (*l.edit)->setObjectName(QString::fromLatin1(l.nome));
        (*l.edit)->setDecimals(2);
        (*l.edit)->setLength(10);
        (*l.edit)->setGeometry(230, y, 180, 30);
        (*l.edit)->installEventFilter(this);
        *l.combo = new QComboBox(this);
        (*l.combo)->setObjectName(QString::fromLatin1(l.nomeCombo));
        (*l.combo)->addItems({QStringLiteral("R$"), QStringLiteral("%")});
        (*l.combo)->setGeometry(420, y, 70, 30);
        y += 38;
    }
    auto *r = new QLabel(QStringLiteral("Desoneração ICMS ( - ) "), this);
    r->setObjectName(QStringLiteral("lbDesoneracao"));
    r->setGeometry(30, y, 200, 30);
    edtDesoneracao = new QLineEdit(this);
    edtDesoneracao->setObjectName(QStringLiteral("edtDesoneracao"));
    edtDesoneracao->setReadOnly(true);
    edtDesoneracao->setFocusPolicy(Qt::NoFocus);
    edtDesoneracao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtDesoneracao->setGeometry(230, y, 180, 30);
    cbDesoneracao = new QComboBox(this);
    cbDesoneracao->setObjectName(QStringLiteral("cbDesoneracao"));
    cbDesoneracao->addItems({QStringLiteral("R$"), QStringLiteral("%")});
    cbDesoneracao->setEnabled(false);
    cbDesoneracao->setGeometry(420, y, 70, 30);
    lbBase = new QLabel(this);
    lbBase->setObjectName(QStringLiteral("lbBase"));
    lbBase->setGeometry(30, y + 40, 510, 24);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    setTabOrder(edtDesconto, edtFrete);
    setTabOrder(edtFrete, edtSeguro);
    setTabOrder(edtSeguro, edtDespesas);
    setTabOrder(edtDespesas, btnOk);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

void TFormDespesasAdicionais::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    TCabecalhoVendaAberta &n = m_gravacao.Aberta.cabecalho;
    edtDesconto->setNumericValue(n.desconto.toDouble());
    edtFrete->setNumericValue(n.frete.toDouble());
    edtSeguro->setNumericValue(n.seguro.toDouble());
    edtDespesas->setNumericValue(n.despesas.toDouble());
    lbBase->setText(QStringLiteral("Descontos/Despesas calculados sobre o valor da venda: R$ ") +
                    platform::FormatFloat(QStringLiteral("#,##0.00"), n.subtotal));
    for (QWidget *w :
         std::initializer_list<QWidget *>{lbFrete, edtFrete, cbFrete, lbSeguro, edtSeguro, cbSeguro})
        w->setEnabled(!m_sat);
    const int tipo = shared::LeParametro(m_gravacao.Connection(), kTipoDesc).trimmed() == QStringLiteral("1") ? 1 : 0;
    cbDesc->setCurrentIndex(tipo);
    edtDesconto->setFocus();
    edtDesconto->selectAll();
}

bool TFormDespesasAdicionais::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(evento);
        if (e->key() == Qt::Key_Minus)
            return true;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (e->key() == Qt::Key_F3) {
            // From a value edit the first F3 only takes the value (the focus goes to OK).
            btnOk->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            btnSairClick();
            return true;
        }
    }
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormDespesasAdicionais::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        btnSairClick();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

void TFormDespesasAdicionais::lbFecharClick()
{
    btnSairClick();
}

void TFormDespesasAdicionais::btnOkClick()
{
    TCabecalhoVendaAberta &n = m_gravacao.Aberta.cabecalho;
    const Currency subtotal = n.subtotal;
    const auto montante = [&](platform::ui::TKvNumEdit *e, QComboBox *c) {
        const Currency v = valor(e);
        if (v > Currency() && c->currentIndex() == 1)
            return platform::PercentageOf(subtotal, v); // to the cent, halves away from zero
        return v.rounded(2);
    };
    const Currency desconto = montante(edtDesconto, cbDesc);
    const Currency frete = montante(edtFrete, cbFrete);
    const Currency seguro = montante(edtSeguro, cbSeguro);
    const Currency despesas = montante(edtDespesas, cbDespesas);
    if (desconto >= subtotal + frete + seguro + despesas) {
        shared::MostraMensagem(QStringLiteral("Desconto deve ser menor que o valor total da venda."),
                               platform::MessageKind::Warning);
        edtDesconto->setFocus();
        edtDesconto->selectAll();
        return;
    }
    const struct
    {
        Currency valor;
        platform::ui::TKvNumEdit *edit;
        const char *texto;
    } maiores[] = {
        {frete, edtFrete, "O valor do frete está maior que o valor total dos itens. Confirma?"},
        {seguro, edtSeguro, "O valor do seguro está maior que o valor total dos itens. Confirma?"},
        {despesas, edtDespesas, "O valor de outras despesas está maior que o valor total dos itens. Confirma?"},
    };
    for (const auto &m : maiores) {
        if (m.valor > Currency() && m.valor >= subtotal &&
            shared::CaixaMensagem(QString::fromUtf8(m.texto), QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
            m.edit->setFocus();
            return;
        }
    }
    n.desconto = desconto;
    n.frete = frete;
    n.seguro = seguro;
    n.despesas = despesas;
    shared::GravaParametro(m_gravacao.Connection(), kTipoDesc, QString::number(cbDesc->currentIndex()),
                           QStringLiteral("Tipo do desconto padrão na NFCe, R$ (0) ou % (1)"), 0, true);
    accept();
}

void TFormDespesasAdicionais::btnSairClick()
{
    // Nothing was written to the header: it stays as it was before the dialog.
    reject();
}

} // namespace tavil::pos::fechamento
