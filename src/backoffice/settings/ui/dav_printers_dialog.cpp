#include "backoffice/settings/ui/dav_printers_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/settings/ui/parametrizacoes_form.h"

namespace tavil::backoffice {

TfmConfigImpressoraDAV::TfmConfigImpressoraDAV(QHash<QString, int> &escolhas,
                                               const QList<TImpressoraLocal> &impressoras, QWidget *parent)
    : QDialog(parent), m_escolhas(escolhas)
{
    setObjectName(QStringLiteral("fmConfigImpressoraDAV"));
    setWindowTitle(QStringLiteral("Impressão de DAV/DAVOS em diferentes impressoras "));
    auto *raiz = new QVBoxLayout(this);
    const struct
    {
        const char *titulo;
        const char *campo;
    } documentos[] = {
        {"DAV / Pedido", "DAV_PEDIDO"}, {"DAV / OS", "DAV_OS"}, {"DAV / Orçamento", "DAV_ORCAMENTO"}};
    for (const auto &d : documentos) {
        auto *grupo = new QGroupBox(QString::fromUtf8(d.titulo), this);
        auto *g = new QGridLayout(grupo);
        const QString campo = QString::fromLatin1(d.campo);
        int linha = 0;
        for (const QString &chave : {campo, campo + QStringLiteral("_80MM")}) {
            auto *combo = new QComboBox(grupo);
            combo->setObjectName(QStringLiteral("dbl") + chave);
            for (const TImpressoraLocal &imp : impressoras)
                combo->addItem(imp.nome + QLatin1Char(';') + imp.tipo + QLatin1Char(';') + imp.porta,
                               imp.codigo);
            combo->setCurrentIndex(combo->findData(m_escolhas.value(chave, 0)));
            combo->installEventFilter(this);
            connect(combo, &QComboBox::activated, this, [this, combo, chave](int indice) {
                m_escolhas[chave] = combo->itemData(indice).toInt();
            });
            g->addWidget(
                new QLabel(linha == 0 ? QStringLiteral("Impressora") : QStringLiteral("Impressora 80 mm"),
                           grupo),
                linha, 0);
            g->addWidget(combo, linha, 1);
            lookups.insert(chave, combo);
            ++linha;
        }
        raiz->addWidget(grupo);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    botoes->addWidget(btnSalvar);
    raiz->addLayout(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfmConfigImpressoraDAV::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        for (auto it = lookups.cbegin(); it != lookups.cend(); ++it) {
            if (it.value() == watched) {
                m_escolhas[it.key()] = 0;
                it.value()->setCurrentIndex(-1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormParametrizacoes::SpeedButton1Click()
{
    TfmConfigImpressoraDAV dialogo(cdsImpressoes, ImpressorasAtivas(), this);
    dialogo.exec();
}

} // namespace tavil::backoffice
