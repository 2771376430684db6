#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_tax_fields.h"

// Small widget helpers shared by the product form's source files.
namespace tavil::backoffice::campos_produto {

// A named edit with a length limit.
inline QLineEdit *Campo(const char *nome, int tamanho, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    return e;
}

// The Delete key clears the combo's choice (its first, empty item).
class LimpaComDelete : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Delete)
            if (auto *c = qobject_cast<QComboBox *>(o)) {
                c->setCurrentIndex(0);
                return true;
            }
        return false;
    }
};

// A period typed in the combo clears its choice (its first, empty item).
class LimpaComPonto : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text() == QLatin1String("."))
            if (auto *c = qobject_cast<QComboBox *>(o)) {
                c->setCurrentIndex(0);
                return true;
            }
        return false;
    }
};

// A read-only list of whole rows with its column titles.
inline QTableWidget *Grade(const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A tab's page: the list over a row of buttons, each running its action.
inline void MontaPagina(QWidget *pagina, QWidget *lista,
                        const std::vector<std::pair<QPushButton *, std::function<void()>>> &botoes)
{
    auto *v = new QVBoxLayout(pagina);
    v->addWidget(lista);
    auto *h = new QHBoxLayout;
    for (const auto &[b, acao] : botoes) {
        h->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, pagina, acao);
    }
    h->addStretch();
    v->addLayout(h);
}

inline QWidget *Pagina(QWidget *lista,
                       const std::vector<std::pair<QPushButton *, std::function<void()>>> &botoes)
{
    auto *w = new QWidget;
    MontaPagina(w, lista, botoes);
    return w;
}

inline QPushButton *Botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The rows of a read-only list, one text per cell.
inline void MostraLinhas(QTableWidget *g, const std::vector<QStringList> &valores)
{
    g->setRowCount(int(valores.size()));
    for (int r = 0; r < int(valores.size()); ++r)
        for (int c = 0; c < int(valores[size_t(r)].size()); ++c)
            g->setItem(r, c, new QTableWidgetItem(valores[size_t(r)][c]));
}

// The texts of a list's first column, in the list's order.
inline QStringList NumerosListados(const QTableWidget *grade)
{
    QStringList numeros;
    for (int r = 0; r < grade->rowCount(); ++r)
        numeros << (grade->item(r, 0) ? grade->item(r, 0)->text() : QString());
    return numeros;
}

// The position in `lista` of the n-th row not marked removed.
template <typename T> int IndiceVisivel(const std::vector<T> &lista, int n)
{
    for (int i = 0; i < int(lista.size()); ++i)
        if (lista[size_t(i)].estado != EstadoLinha::Excluida && n-- == 0)
            return i;
    return -1;
}

// A CFOP combo: an empty first item, "code - description" of each CFOP of the list, and the stored code
// chosen (added on its own when the list lacks it).
inline void PreencheCFOP(QComboBox *combo, const std::vector<TCodigoDescricao> &lista, const QString &codigo)
{
    const QSignalBlocker b(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    for (const auto &c : lista)
        combo->addItem(c.codigo + QStringLiteral(" - ") + c.descricao, c.codigo);
    if (!codigo.isEmpty() && combo->findData(codigo) < 0)
        combo->addItem(codigo, codigo);
    combo->setCurrentIndex(std::max(0, combo->findData(codigo)));
}

} // namespace tavil::backoffice::campos_produto
