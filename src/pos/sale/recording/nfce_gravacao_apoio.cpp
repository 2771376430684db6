/*
 * Reads and sets dataset fields by name and runs statements inside the caller's transaction. The
 * readers share one lookup that gives no field when the dataset is closed, empty or lacks the
 * name, so callers get an empty value (or true from the null test) instead of an error. The two
 * dataset walkers leave edit mode before touching rows. Nothing here commits: that stays with the
 * owner of the transaction.
 */
#include "pos/sale/recording/nfce_gravacao_apoio.h"

#include "platform/dataset/field.h"

namespace tavil::pos::nfce::apoio {

namespace {
const platform::dataset::Field *campoDe(const ClientDataSet &ds, const QString &campo)
{
    if (!ds.active() || ds.isEmpty())
        return nullptr;
    return ds.findField(campo);
}
} // namespace

QString Texto(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = campoDe(ds, campo);
    if (!f || f->isNull())
        return QString();
    const QVariant v = f->value();
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return f->asString();
}

qint64 Inteiro(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = campoDe(ds, campo);
    return !f || f->isNull() ? 0 : f->asInteger();
}

Currency Valor(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = campoDe(ds, campo);
    return !f || f->isNull() ? Currency() : f->asCurrency();
}

bool Nulo(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = campoDe(ds, campo);
    return !f || f->isNull();
}

QDate Data(const ClientDataSet &ds, const QString &campo)
{
    const auto *f = campoDe(ds, campo);
    return !f || f->isNull() ? QDate() : f->asDate();
}

void Define(ClientDataSet &ds, const QString &campo, const QVariant &valor)
{
    auto *f = ds.findField(campo);
    if (!f)
        return;
    // A dataset already in edit or insert stays so, leaving the post to the caller; otherwise the
    // change is posted at once.
    const bool editando = ds.state() != platform::dataset::DataSetState::Browse;
    if (!editando)
        ds.edit();
    f->setValue(valor);
    if (!editando)
        ds.post();
}

Currency Arred2(Currency v)
{
    return v.rounded(2, platform::RoundingMode::HalfAwayFromZero);
}

QString Zeros(qint64 numero, int n)
{
    return ZerosTexto(QString::number(numero), n);
}

QString ZerosTexto(const QString &texto, int n)
{
    // Zeros go in front and the last `n` characters stay: 45 with n = 6 gives "000045", while
    // 1234567 loses its first digit and gives "234567".
    return (QString(n, QLatin1Char('0')) + texto).right(n);
}

void Executa(Transaction &t, const QString &sql, const std::function<void(Query &)> &liga)
{
    Query q(t.connection(), sql, &t);
    if (liga)
        liga(q);
    q.execute();
}

int NovoId(Transaction &t, const QString &gerador)
{
    // A generator's name is an identifier and cannot be bound, so it is written into the text;
    // RDB$DATABASE has a single row, which yields one value.
    Query q(t.connection(), QStringLiteral("select next value for %1 from RDB$DATABASE").arg(gerador), &t);
    q.open();
    return q.field(0).asInteger();
}

void InteiroOuNulo(Param &p, qint64 v, qint64 minimo)
{
    if (v >= minimo)
        p.setInteger(v);
    else
        p.setNull();
}

void TextoOuNulo(Param &p, const QString &v)
{
    if (v.isEmpty())
        p.setNull();
    else
        p.setString(v);
}

void ParaCada(ClientDataSet &ds, const std::function<void()> &f)
{
    if (!ds.active() || ds.isEmpty())
        return;
    ds.checkBrowseMode();
    const int atual = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        f();
    // `f` may have removed rows, so the old position is restored only if it still exists.
    if (atual >= 1 && atual <= ds.recordCount())
        ds.setRecNo(atual);
}

void TCopiaDataSet::guarda(ClientDataSet &d)
{
    // Only the pointer is kept: the dataset must outlive this copy.
    ds = &d;
    linhas.clear();
    if (!d.active())
        return;
    d.checkBrowseMode();
    for (int r = 0; r < d.recordCount(); ++r) {
        QVector<QVariant> linha(d.fieldCount());
        for (int c = 0; c < d.fieldCount(); ++c)
            linha[c] = d.valueAt(r, c);
        linhas.push_back(std::move(linha));
    }
}

void TCopiaDataSet::restaura()
{
    if (!ds || !ds->active())
        return;
    if (ds->state() != platform::dataset::DataSetState::Browse)
        ds->cancel();
    ds->loadRows(linhas);
}

} // namespace tavil::pos::nfce::apoio
