#pragma once

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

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

} // namespace tavil::backoffice::campos_produto
