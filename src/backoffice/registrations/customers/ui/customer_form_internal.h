#pragma once

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>

class QComboBox;
class QLineEdit;

// The customer form's bindings of controls to the record's columns.
namespace tavil::backoffice::formulario_clientes {

// kMascarado: a masked text kept with its punctuation, empty while no digit is typed.
enum TipoLigacao : int { kTexto, kData, kMoeda, kMinusculas, kMascarado };

// The customer module's number in the employees' rights.
inline constexpr int kModuloClientes = 1;

template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A read-only grid of whole rows with the given column titles.
inline QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

inline void poeLinha(QTableWidget *g, int linha, const QStringList &valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(linha, c, new QTableWidgetItem(valores.at(c)));
}

// "OK" and "Cancelar" side by side.
inline QHBoxLayout *botoesOkCancelar(QWidget *dono, const char *nomeOk, QPushButton *&ok,
                                     QPushButton *&cancelar)
{
    auto *botoes = new QHBoxLayout;
    ok = nomeado(new QPushButton(QStringLiteral("OK"), dono), nomeOk);
    cancelar = nomeado(new QPushButton(QStringLiteral("Cancelar"), dono), "btnCancelar");
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    return botoes;
}

} // namespace tavil::backoffice::formulario_clientes

namespace tavil::backoffice {

struct TFormCadClientes::Ligacao
{
    QLineEdit *edit;
    QString coluna;
    int tipo;
};

struct TFormCadClientes::LigacaoCombo
{
    QComboBox *combo;
    QString coluna;
};

} // namespace tavil::backoffice
