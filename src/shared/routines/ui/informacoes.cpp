/*
 * Shows a message in a window that can grow to uncover a second, technical text. The constructor
 * places both read-only memos at fixed positions and opens at the small height, so the lower memo
 * starts past the bottom edge instead of being hidden. AbrirForm fills both memos and then runs
 * the dialog; Preenche alone does only the filling.
 */
#include "shared/routines/ui/informacoes.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/modal_result.h"

namespace tavil::shared {

namespace {

constexpr int kLargura = 640;
constexpr int kAltura = 172;
constexpr int kAlturaComDetalhes = 486;

QPlainTextEdit *memo(QWidget *parent, const char *nome, const QRect &area)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setGeometry(area);
    return m;
}

} // namespace

QString LinhasParaExibicao(const QString &texto)
{
    QString t = texto;
    // The pair must go first: with the single "\r" replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

TfrmInformacoes::TfrmInformacoes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformacoes"));
    setWindowTitle(QStringLiteral("Informações"));
    mInfo = memo(this, "mInfo", QRect(22, 8, 596, 121));
    btnMaisInfo = new QPushButton(QStringLiteral("Mais detalhes"), this);
    btnMaisInfo->setObjectName(QStringLiteral("btnMaisInfo"));
    btnMaisInfo->setGeometry(22, 136, 120, 28);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(518, 136, 100, 28);
    btnOk->setDefault(true);
    mInfoTecnica = memo(this, "mInfoTecnica", QRect(22, 174, 596, 259));
    resize(kLargura, kAltura);

    connect(btnMaisInfo, &QPushButton::clicked, this, &TfrmInformacoes::btnMaisInfoClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmInformacoes::btnOkClick);
}

void TfrmInformacoes::Preenche(const QString &sTexto, const QString &sTextoTecnico)
{
    mInfo->setPlainText(LinhasParaExibicao(sTexto));
    mInfoTecnica->setPlainText(LinhasParaExibicao(sTextoTecnico));
}

int TfrmInformacoes::AbrirForm(const QString &sTexto, const QString &sTextoTecnico)
{
    Preenche(sTexto, sTextoTecnico);
    return exec();
}

void TfrmInformacoes::btnMaisInfoClick()
{
    // Keeps the current width; the technical memo ends at 174 + 259 = 433, within the new height
    // of 486.
    resize(width(), kAlturaComDetalhes);
}

void TfrmInformacoes::btnOkClick()
{
    done(platform::ui::mrOk);
}

} // namespace tavil::shared
