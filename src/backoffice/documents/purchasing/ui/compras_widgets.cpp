#include "backoffice/documents/purchasing/ui/compras_widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::purchasing {

QString TituloMensagens()
{
    const QString titulo = QGuiApplication::applicationDisplayName();
    return titulo.isEmpty() ? QStringLiteral("TavilStore") : titulo;
}

QLineEdit *CriaCampo(QWidget *pai, const char *nome, bool valor, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (valor)
        e->setAlignment(Qt::AlignRight);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

void PreencheCombo(QComboBox *combo, const std::vector<TOpcao> &opcoes)
{
    combo->clear();
    for (const TOpcao &o : opcoes)
        combo->addItem(o.descricao, o.id);
    combo->setCurrentIndex(-1);
}

void EscolheNoCombo(QComboBox *combo, int id)
{
    combo->setCurrentIndex(combo->findData(id));
}

int IdDoCombo(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QTableWidget *CriaGrade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void DefineCelula(QTableWidget *grade, int linha, int coluna, const QString &texto, bool direita)
{
    auto *item = new QTableWidgetItem(texto);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, coluna, item);
}

bool ConfereNegativo(QLineEdit *campo)
{
    if (!ValorNegativo(campo->text()))
        return true;
    shared::CaixaMensagem(MensagemValorNegativo(), TituloMensagens(),
                          platform::MbOk | platform::MbIconInformation);
    campo->setFocus();
    return false;
}

} // namespace tavil::backoffice::purchasing
