/*
 * Keeps imported statement entries in a dataset file and reads them back. Saving and loading build
 * their dataset from one field list, so both sides agree on names, types and widths; a new field
 * has to enter that list, the writer and the reader together. The flags left by matching and
 * registration travel with each entry, so a resumed statement still knows what was found and what
 * was registered.
 */
#include "backoffice/finance/bankfiles/statement_postponement.h"

#include <QFile>

#include "backoffice/finance/bank/reconciliation.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/dataset_file.h"

namespace tavil::backoffice {

using platform::dataset::ClientDataSet;

namespace {

// Only declares the fields: saving still has to create the dataset, and loading fills it from the
// file.
void campos(ClientDataSet &d)
{
    d.addField(QStringLiteral("X"), platform::ftBoolean);
    d.addField(QStringLiteral("Descricao"), platform::ftString, 40);
    d.addField(QStringLiteral("Valor"), platform::ftCurrency);
    d.addField(QStringLiteral("Data"), platform::ftDate);
    d.addField(QStringLiteral("Tipo_Lcto"), platform::ftString, 1);
    d.addField(QStringLiteral("CTA_DEST"), platform::ftString, 40);
    d.addField(QStringLiteral("Repete"), platform::ftString, 1);
    d.addField(QStringLiteral("Encontrado"), platform::ftString, 1);
    d.addField(QStringLiteral("Cadastrado"), platform::ftString, 1);
    d.addField(QStringLiteral("NumReg"), platform::ftInteger);
}

// The reader takes exactly "S" as true, so "N" and an empty field both load as false.
QString sn(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

QString ArquivoExtratoAdiado(const QString &pasta, int idFuncionario, const QString &cnpj, int idConta)
{
    return ArquivoAdiado(pasta, idFuncionario, cnpj, idConta, QStringLiteral(".CBX"));
}

void SalvaExtratoAdiado(const QString &arquivo, const std::vector<TLancamentoImportado> &lancamentos)
{
    ClientDataSet d;
    campos(d);
    d.createDataSet();
    for (const TLancamentoImportado &l : lancamentos) {
        d.append();
        d.fieldByName(QStringLiteral("X")).setValue(l.X);
        d.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        d.fieldByName(QStringLiteral("Valor")).setAsCurrency(l.Valor);
        d.fieldByName(QStringLiteral("Data")).setValue(l.Data);
        d.fieldByName(QStringLiteral("Tipo_Lcto")).setValue(l.Tipo_Lcto);
        d.fieldByName(QStringLiteral("CTA_DEST")).setValue(l.CTA_DEST);
        d.fieldByName(QStringLiteral("Repete")).setValue(sn(l.Repete));
        d.fieldByName(QStringLiteral("Encontrado")).setValue(sn(l.Encontrado));
        // The one flag stored as empty rather than "N" when false; the comparison with "S" on
        // loading reads both alike.
        d.fieldByName(QStringLiteral("Cadastrado")).setValue(l.Cadastrado ? QStringLiteral("S") : QString());
        d.fieldByName(QStringLiteral("NumReg")).setAsInteger(l.NumReg);
        d.post();
    }
    // Reached only after every row is posted, so an exception while filling the rows leaves the
    // file untouched.
    platform::dataset::SalvaDataSetArquivo(d, arquivo);
}

std::vector<TLancamentoImportado> CarregaExtratoAdiado(const QString &arquivo)
{
    std::vector<TLancamentoImportado> lancamentos;
    if (!QFile::exists(arquivo))
        return lancamentos;
    ClientDataSet d;
    campos(d);
    platform::dataset::CarregaDataSetArquivo(d, arquivo);
    // Rows come back in stored order; NumReg is restored from its own field, not recounted from
    // the position.
    for (d.first(); !d.eof(); d.next()) {
        TLancamentoImportado l;
        l.X = d.fieldByName(QStringLiteral("X")).asBoolean();
        l.Descricao = d.fieldByName(QStringLiteral("Descricao")).asString();
        l.Valor = d.fieldByName(QStringLiteral("Valor")).asCurrency();
        l.Data = d.fieldByName(QStringLiteral("Data")).asDate();
        l.Tipo_Lcto = d.fieldByName(QStringLiteral("Tipo_Lcto")).asString();
        l.CTA_DEST = d.fieldByName(QStringLiteral("CTA_DEST")).asString();
        l.Repete = d.fieldByName(QStringLiteral("Repete")).asString() == QLatin1String("S");
        l.Encontrado = d.fieldByName(QStringLiteral("Encontrado")).asString() == QLatin1String("S");
        l.Cadastrado = d.fieldByName(QStringLiteral("Cadastrado")).asString() == QLatin1String("S");
        l.NumReg = int(d.fieldByName(QStringLiteral("NumReg")).asInteger());
        lancamentos.push_back(l);
    }
    return lancamentos;
}

} // namespace tavil::backoffice
