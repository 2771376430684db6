#pragma once

#include <QString>
#include <QVariant>

#include "platform/core/currency.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

// Small readers and writers of dataset fields by name that tolerate a missing field or a null value.
namespace tavil::backoffice::payments::campos {

inline QString txt(const platform::dataset::ClientDataSet &d, const QString &campo)
{
    const auto *f = d.findField(campo);
    return f && !f->isNull() ? f->asString() : QString();
}

inline int num(const platform::dataset::ClientDataSet &d, const QString &campo)
{
    const auto *f = d.findField(campo);
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

inline platform::Currency moeda(const platform::dataset::ClientDataSet &d, const QString &campo)
{
    const auto *f = d.findField(campo);
    return f && !f->isNull() ? f->asCurrency() : platform::Currency();
}

inline void poe(platform::dataset::ClientDataSet &d, const QString &campo, const QVariant &valor)
{
    if (auto *f = d.findField(campo))
        f->setValue(valor);
}

inline void poeMoeda(platform::dataset::ClientDataSet &d, const QString &campo, platform::Currency valor)
{
    poe(d, campo, QVariant::fromValue(valor));
}

// An amount in cents, halves away from zero.
inline platform::Currency centavos(platform::Currency v)
{
    return v.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

// Whether a payment kind's description is one of the card kinds the payment dialogs group as "Cartão"
// (credit, debit...); "Crédito Loja" is not one unless `creditoLojaEhCartao`.
inline bool DescricaoDeCartao(const QString &descricao, bool creditoLojaEhCartao)
{
    const QString d = descricao.toLower();
    if (!creditoLojaEhCartao && d.contains(QStringLiteral("crédito loja")))
        return false;
    for (const char *p : {"cartão", "cartao", "crédito", "credito", "débito", "debito"})
        if (d.contains(QString::fromUtf8(p)))
            return true;
    return false;
}

// Empties a dataset (every row deleted; the change log keeps nothing of rows it inserted itself).
inline void esvazia(platform::dataset::ClientDataSet &d)
{
    if (!d.active())
        return;
    d.checkBrowseMode();
    const bool filtrado = d.filtered();
    d.setFiltered(false);
    while (!d.isEmpty()) {
        d.first();
        d.deleteRecord();
    }
    d.setFiltered(filtrado);
}

} // namespace tavil::backoffice::payments::campos
