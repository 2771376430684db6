/*
 * Shows the active exchange rates in a grid and saves the edited values together. The constructor
 * loads cdsCotacoes and creates one edit per rate, so that m_edicoes[i] belongs to cdsCotacoes[i];
 * btnOkClick depends on that pairing. On OK or F3 the texts are parsed into a copy of the list,
 * and the first bad value stops everything before the database is touched. If the write throws, a
 * message is shown and the form stays open with what was typed.
 */
#include "pos/shift/ui/exchange_rates_form.h"

#include <exception>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

// QString::number writes a point whatever the locale, so it is swapped for a comma: 5.25 gives
// "5,250000".
QString textoCotacao(double v)
{
    return QString::number(v, 'f', 6).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Points are dropped as thousands separators before the comma becomes the decimal point, so
// "1.234,5" is read as 1234.5; the reverse order would lose the decimals. Empty text and negative
// numbers are refused, while zero is accepted. `valor` is written even when the result is false.
bool leCotacao(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    *valor = t.toDouble(&ok);
    return ok && *valor >= 0;
}

} // namespace

TfrmCotacoes::TfrmCotacoes(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmCotacoes"));
    setWindowTitle(QStringLiteral("Cotações"));
    setResult(QDialog::Rejected);
    cdsCotacoes = CotacoesAtivas(conexao);
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("DBCtrlGrid2"));
    area->setGeometry(16, 48, width() - 32, height() - 48 - 80);
    area->setWidgetResizable(true);
    auto *grade = new QWidget(area);
    auto *g = new QGridLayout(grade);
    const char *titulos[] = {"Descrição", "Sigla", "Operação", "Cotação"};
    for (int c = 0; c < 4; ++c) {
        auto *t = new QLabel(QString::fromUtf8(titulos[c]), grade);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        g->addWidget(t, 0, c);
    }
    // Holds the edit of the previous row to chain the tab order; it is still null after the loop
    // when there are no rates.
    QWidget *anterior = nullptr;
    for (size_t i = 0; i < cdsCotacoes.size(); ++i) {
        const TCotacao &c = cdsCotacoes[i];
        const int linha = int(i) + 1;
        g->addWidget(new QLabel(c.descricao, grade), linha, 0);
        g->addWidget(new QLabel(c.sigla, grade), linha, 1);
        g->addWidget(new QLabel(c.operacao, grade), linha, 2);
        auto *e = new QLineEdit(textoCotacao(c.cotacao), grade);
        e->setObjectName(QStringLiteral("edtCotacao%1").arg(linha));
        e->setMaxLength(8);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        g->addWidget(e, linha, 3);
        if (anterior)
            setTabOrder(anterior, e);
        anterior = e;
        m_edicoes.push_back(e);
    }
    // The empty row under the last rate takes the spare height and keeps the others together at
    // the top.
    g->setRowStretch(int(cdsCotacoes.size()) + 1, 1);
    area->setWidget(grade);
    lblAtu = new QLabel(this);
    lblAtu->setObjectName(QStringLiteral("lblAtu"));
    lblAtu->setGeometry(16, height() - 70, width() - 32, 20);
    // The date comes from the first rate alone and stands for the whole list; with no rates or no
    // valid date the label is hidden.
    if (!cdsCotacoes.empty() && cdsCotacoes.front().ultimaAtualizacao.isValid())
        lblAtu->setText(
            QStringLiteral("Última atualização: ") +
            cdsCotacoes.front().ultimaAtualizacao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    else
        lblAtu->hide();
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    if (anterior)
        setTabOrder(anterior, btnOk);
    setTabOrder(btnOk, btnSair);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCotacoes::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    if (!m_edicoes.empty()) {
        m_edicoes.front()->setFocus();
        m_edicoes.front()->selectAll();
    }
}

void TfrmCotacoes::btnOkClick()
{
    // Parsing goes into a copy, so a refused value or a failed write leaves cdsCotacoes as it was
    // loaded.
    std::vector<TCotacao> gravar = cdsCotacoes;
    for (size_t i = 0; i < gravar.size(); ++i) {
        if (!leCotacao(m_edicoes[i]->text(), &gravar[i].cotacao)) {
            shared::MostraMensagem(QStringLiteral("Valor inválido, verifique."),
                                   platform::MessageKind::Information);
            m_edicoes[i]->setFocus();
            m_edicoes[i]->selectAll();
            return;
        }
    }
    try {
        GravaCotacoes(m_conexao, gravar);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Information);
        return;
    }
    accept();
}

void TfrmCotacoes::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
