#include "pos/documents/ui/form_inutilizar.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pos/documents/actions/envio_documento.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::MessageKind;

namespace {

QLineEdit *campo(QWidget *pai, const char *nome, const char *rotulo, int x, int y, int largura)
{
    auto *l = new QLabel(QString::fromUtf8(rotulo), pai);
    l->setGeometry(x, y, largura, 18);
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y + 18, largura, 26);
    l->setBuddy(e);
    return e;
}

} // namespace

TFormInutilizar::TFormInutilizar(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormInutilizar"));
    setWindowTitle(QStringLiteral("Inutilizar"));
    setFixedSize(570, 328);
    btnOk->hide();
    btnSair->hide();
    auto *texto = new QLabel(
        QStringLiteral("Este assistente ajudará a inutilizar Notas Fiscais de Consumidor Eletrônica. A "
                       "Inutilização serve para informar ao Fisco que o número de nota não será usado. Informe "
                       "abaixo o número e a série para efetuar o procedimento:"),
        this);
    texto->setWordWrap(true);
    texto->setGeometry(20, 44, 530, 56);
    const auto *digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this);
    EditNumNfe = campo(this, "EditNumNfe", "Número Inicial:", 20, 104, 120);
    edtNumFinal = campo(this, "edtNumFinal", "Número Final:", 152, 104, 120);
    EditSerNfe = campo(this, "EditSerNfe", "Série", 284, 104, 80);
    EditModNfe = campo(this, "EditModNfe", "Modelo", 376, 104, 80);
    EditJustificativa = campo(this, "EditJustificativa", "Justificativa", 20, 156, 530);
    EditNumNfe->setValidator(digitos);
    edtNumFinal->setValidator(digitos);
    EditNumNfe->setMaxLength(6);
    edtNumFinal->setMaxLength(6);
    EditSerNfe->setMaxLength(3);
    EditModNfe->setText(QStringLiteral("65"));
    EditModNfe->setReadOnly(true);
    EditModNfe->setEnabled(false);
    EditJustificativa->setMaxLength(255);
    EditJustificativa->setPlaceholderText(QStringLiteral("mínimo 15 caracteres"));
    labelAguarde = new QLabel(this);
    labelAguarde->setObjectName(QStringLiteral("labelAguarde"));
    labelAguarde->setGeometry(20, 214, 530, 20);
    labelAguarde->hide();
    bbtProc = new QPushButton(QStringLiteral("&Processar"), this);
    bbtProc->setObjectName(QStringLiteral("bbtProc"));
    bbtProc->setAutoDefault(false);
    bbtProc->setGeometry(width() - 120 - 16, height() - 32 - 14, 120, 32);
    connect(bbtProc, &QPushButton::clicked, this, &TFormInutilizar::bbtProcClick);
    EditNumNfe->installEventFilter(this);
    setTabOrder(EditNumNfe, edtNumFinal);
    setTabOrder(edtNumFinal, EditSerNfe);
    setTabOrder(EditSerNfe, EditJustificativa);
    setTabOrder(EditJustificativa, bbtProc);
}

QString TFormInutilizar::ambiente() const
{
    return shared::LeParametro(m_conexao, QStringLiteral("NFCE_AMBIENTE")).trimmed();
}

void TFormInutilizar::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    if (!sNumero.isEmpty())
        EditNumNfe->setText(sNumero);
    if (!sSerie.isEmpty())
        EditSerNfe->setText(sSerie);
    if (ambiente() == QLatin1String("2"))
        EditSerNfe->setText(QStringLiteral("99"));
    EditNumNfe->setFocus();
}

bool TFormInutilizar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == EditNumNfe && evento->type() == QEvent::FocusOut && !EditNumNfe->text().isEmpty() &&
        edtNumFinal->text().isEmpty())
        edtNumFinal->setText(EditNumNfe->text());
    return shared::TFormPadraoCFe::eventFilter(objeto, evento);
}

void TFormInutilizar::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (focusWidget() == bbtProc)
            bbtProc->click();
        else
            focusNextChild();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento);
}

void TFormInutilizar::MostraProgressoInutilizacao(int i, int n)
{
    labelAguarde->setText(TextoProgressoInutilizacao(i, n));
    QApplication::processEvents();
}

void TFormInutilizar::bbtProcClick()
{
    const QString recusa = RecusaInutilizacao(EditNumNfe->text(), edtNumFinal->text(), EditSerNfe->text(),
                                              EditModNfe->text(), EditJustificativa->text());
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        if (recusa.startsWith(QStringLiteral("Número final")))
            edtNumFinal->setFocus();
        return;
    }
    TContextoAcoes ctx(m_conexao);
    ctx.criaNFCe = criaNFCe;
    labelAguarde->show();
    Resultado = InutilizaFaixaNFCe(
        EditNumNfe->text().toInt(), edtNumFinal->text().toInt(), EditSerNfe->text().trimmed().toInt(),
        EditModNfe->text().toInt(), EditJustificativa->text(), ambiente(), ctx,
        [this](int i, int n) { MostraProgressoInutilizacao(i, n); }, aposInutilizar);
    labelAguarde->hide();
    const QString resumo = ResumoInutilizacao(Resultado);
    if (!resumo.isEmpty()) {
        shared::MostraMensagem(resumo, MessageKind::Information);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Processo finalizado com sucesso."), MessageKind::Information);
    accept();
}

} // namespace tavil::pos
