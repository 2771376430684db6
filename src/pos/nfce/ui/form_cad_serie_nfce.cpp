#include "pos/nfce/ui/form_cad_serie_nfce.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pos/nfce/nfce_series.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

namespace {

QLineEdit *campo(QWidget *pai, const char *nome, int tamanho, int x, int y)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setGeometry(x, y, 120, 26);
    return e;
}

} // namespace

TFormCadSerieNFCe::TFormCadSerieNFCe(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadSerieNFCe"));
    setWindowTitle(QStringLiteral("Série NFC-e"));
    setFixedSize(330, 220);

    const struct
    {
        const char *texto;
        int y;
    } rotulos[] = {{"Série:", 58}, {"Modelo:", 98}, {"Próxima NF:", 138}};
    QLabel *labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromUtf8(rotulos[i].texto), this);
        labels[i]->setGeometry(24, rotulos[i].y + 3, 150, 20);
    }
    edtSerie = campo(this, "edtSerie", 3, 180, 58);
    edtModelo = campo(this, "edtModelo", 2, 180, 98);
    edtModelo->setText(QStringLiteral("65"));
    edtModelo->setReadOnly(true);
    edtModelo->setEnabled(false);
    edtProximaNF = campo(this, "edtProximaNF", 7, 180, 138);
    labels[0]->setBuddy(edtSerie);
    labels[2]->setBuddy(edtProximaNF);

    btnOk->setText(QStringLiteral("F3 - Gravar"));
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnOk->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);
    setTabOrder(edtSerie, edtProximaNF);
    setTabOrder(edtProximaNF, btnSair);
    setTabOrder(btnSair, btnOk);
    connect(btnOk, &QPushButton::clicked, this, &TFormCadSerieNFCe::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCadSerieNFCe::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    if (m_gravou)
        return;
    bAlteracao = !sSerieCadastrada.trimmed().isEmpty();
    if (bAlteracao) {
        edtSerie->setText(sSerieCadastrada.trimmed());
        edtSerie->setEnabled(false);
        const int proxima = ProximoNumeroSerieNFCe(m_conexao, sSerieCadastrada.trimmed());
        edtProximaNF->setText(proxima < 0 ? QString() : QString::number(proxima));
        edtProximaNF->setFocus();
    } else {
        edtSerie->setEnabled(true);
        edtSerie->setFocus();
    }
}

void TFormCadSerieNFCe::btnOkClick()
{
    using platform::MessageKind;
    const QString serie = edtSerie->text().trimmed();
    if (serie.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Série deve ser informada."), MessageKind::Information);
        edtSerie->setFocus();
        return;
    }
    if (serie.toInt() >= 890) {
        shared::MostraMensagem(QStringLiteral("Série não pode ser maior que \"889\"."),
                               MessageKind::Information);
        edtSerie->setFocus();
        return;
    }
    const QString proximaTexto = edtProximaNF->text().trimmed();
    if (proximaTexto.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Número da próxima NF deve ser informado."),
                               MessageKind::Information);
        edtProximaNF->setFocus();
        edtProximaNF->setText(QStringLiteral("1"));
        edtProximaNF->selectAll();
        return;
    }
    const int proxima = proximaTexto.toInt();
    if (bAlteracao) {
        const TResultadoSerieNFCe r = AlteraProximoNumeroNFCe(m_conexao, serie, proxima);
        if (!r.ok()) {
            shared::MostraMensagem(r.mensagem, r.situacao == TResultadoSerieNFCe::NumeroJaLancado
                                                   ? MessageKind::Warning
                                                   : MessageKind::Information);
            edtProximaNF->setFocus();
            edtProximaNF->selectAll();
            return;
        }
    } else {
        const TResultadoSerieNFCe r = CriaSerieNFCe(m_conexao, serie, proxima);
        if (!r.ok()) {
            shared::MostraMensagem(r.mensagem, MessageKind::Information);
            return;
        }
        // The series as written (without leading zeros), so the opener finds it in its list.
        sSerieCadastrada = QString::number(serie.toInt());
    }
    m_gravou = true;
    accept();
}

void TFormCadSerieNFCe::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_F3:
        btnOkClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == btnOk)
            btnOk->click();
        else if (focusWidget() == btnSair)
            btnSair->click();
        else
            focusNextChild();
        return;
    default:
        shared::TFormPadraoCFe::keyPressEvent(evento); // Esc cancels
    }
}

} // namespace tavil::pos
