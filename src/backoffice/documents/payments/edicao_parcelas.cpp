/*
 * Takes the text typed into a cell of an instalment grid, converts it, and writes it and its
 * effects into the instalment dataset. AlteraParcela picks a rule by column name; the rule parses,
 * refuses with a message or writes, then carries the change to later rows where the column calls
 * for it. The dataset's cursor is the shared state: it marks the row being changed, so a rule that
 * walks the rows puts it back or leaves it on the first. Each write opens and posts its own edit
 * before the cursor moves on.
 */
#include "backoffice/documents/payments/edicao_parcelas.h"

#include <algorithm>
#include <vector>

#include <QDate>

#include "backoffice/documents/payments/campos.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::payments {

using namespace campos;
using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using shared::MostraMensagem;

namespace {

// Tries the four-digit-year forms first and returns a null date when none fits. Qt reads a
// two-digit year as 19xx, so 05/03/24 arrives as 1924 and becomes 2024, while 05/03/75 stays 1975.
QDate dataDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "ddMMyyyy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid() && d.year() < 1950)
            d = d.addYears(100);
        if (d.isValid())
            return d;
    }
    return {};
}

void grava(ClientDataSet &d, const QString &campo, const QVariant &valor)
{
    d.edit();
    poe(d, campo, valor);
    d.post();
}

// Every following row for which `vazio` holds is changed by `aplica`; the cursor comes back.
template <typename Vazio, typename Aplica> void repassaAdiante(ClientDataSet &d, Vazio vazio, Aplica aplica)
{
    // Saved because the walk ends past the last row, while the caller's current row is the
    // instalment being changed.
    const int atual = d.recNo();
    for (d.next(); !d.eof(); d.next())
        if (vazio(d)) {
            d.edit();
            aplica(d);
            d.post();
        }
    d.setRecNo(atual);
}

bool alteraVencimento(ClientDataSet &d, const QString &texto, const TEdicaoParcelas &e)
{
    const QDate nova = dataDigitada(texto);
    if (!nova.isValid()) {
        MostraMensagem(QStringLiteral("Data inválida"), MessageKind::Warning);
        return false;
    }
    // Read before the write below; afterwards the field equals `nova` and the comparison could no
    // longer see a change.
    const QDate anterior = d.fieldByName(QStringLiteral("DT_VENCTO")).asDate();
    grava(d, QStringLiteral("DT_VENCTO"), nova);
    if (d.recNo() != 1 || d.recordCount() < 2 || !e.regras.bVenctoMesmoDia || nova == anterior)
        return true;
    // Collected after the write, so the first entry is already the new date.
    std::vector<QDate> atuais;
    for (d.first(); !d.eof(); d.next())
        atuais.push_back(d.fieldByName(QStringLiteral("DT_VENCTO")).asDate());
    const std::vector<QDate> datas = shared::RedataParcelas(atuais, nova, e.plano, e.regras);
    d.first();
    // Entry i belongs to row i; a row whose date did not change is not posted again.
    for (std::size_t i = 0; i < datas.size() && !d.eof(); ++i, d.next())
        if (datas[i] != atuais[i])
            grava(d, QStringLiteral("DT_VENCTO"), datas[i]);
    d.first();
    return true;
}

bool alteraValor(ClientDataSet &d, const QString &texto, const TEdicaoParcelas &e)
{
    Currency valor;
    if (!Currency::tryParse(texto, &valor)) {
        MostraMensagem(QStringLiteral("Valor inválido: ") + texto.trimmed(), MessageKind::Warning);
        return false;
    }
    if (e.recusaZero && valor <= Currency()) {
        MostraMensagem(QStringLiteral("Não é permitido valor zerado para a parcela"),
                       MessageKind::Information);
        return false;
    }
    // Rounded to cents before storing: 10.005 becomes 10.01.
    grava(d, e.campoValor, QVariant::fromValue(centavos(valor)));
    if (d.recNo() < d.recordCount() && e.recalculaSeguintes)
        e.recalculaSeguintes();
    return true;
}

bool alteraNsu(ClientDataSet &d, const QString &texto, const TEdicaoParcelas &e, QString *nsu)
{
    const QString numero = texto.trimmed().left(32);
    if (numero.isEmpty()) {
        grava(d, QStringLiteral("NSU_CARTAO"), QVariant());
        return true;
    }
    if (!e.cartao) {
        MostraMensagem(kMsgCvSomenteCartao, MessageKind::Warning);
        grava(d, QStringLiteral("NSU_CARTAO"), QVariant());
        return false;
    }
    grava(d, QStringLiteral("NSU_CARTAO"), numero);
    // The last instalment, or a single one, has nothing after it, and `nsu` keeps what the caller
    // put in it.
    if (d.recNo() >= d.recordCount())
        return true;
    repassaAdiante(
        d, [](ClientDataSet &r) { return txt(r, QStringLiteral("NSU_CARTAO")).trimmed().isEmpty(); },
        [&](ClientDataSet &r) { poe(r, QStringLiteral("NSU_CARTAO"), numero); });
    if (nsu)
        *nsu = numero;
    return true;
}

} // namespace

bool AlteraParcela(ClientDataSet &parcelas, const QString &campo, const QString &texto,
                   const TEdicaoParcelas &edicao, QString *nsu)
{
    if (!parcelas.active() || parcelas.isEmpty())
        return false;
    parcelas.checkBrowseMode();
    const QString nome = campo.toUpper();
    if (nome == QLatin1String("DT_VENCTO"))
        return alteraVencimento(parcelas, texto, edicao);
    // Column names are compared without regard to case; a column outside these three is refused
    // with no message.
    if (nome == edicao.campoValor.toUpper())
        return alteraValor(parcelas, texto, edicao);
    if (nome == QLatin1String("NSU_CARTAO"))
        return alteraNsu(parcelas, texto, edicao, nsu);
    return false;
}

bool SenhaGerenteNasParcelas(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("SENHA_GERENTE_NFV")).trimmed() == QLatin1String("S");
}

void AlteraPortador(ClientDataSet &parcelas, int idPortador, const QString &nome, const QString &campoNome)
{
    if (!parcelas.active() || parcelas.isEmpty())
        return;
    parcelas.checkBrowseMode();
    // Shared by the current row and the following ones, so both get the same pair; an id of 0 or
    // less is stored as 0 with an empty name.
    const auto aplica = [&](ClientDataSet &r) {
        poe(r, QStringLiteral("ID_PORTADOR"), std::max(idPortador, 0));
        poe(r, campoNome, idPortador > 0 ? nome : QString());
    };
    parcelas.edit();
    aplica(parcelas);
    parcelas.post();
    // Clearing a bearer changes the current instalment alone.
    if (idPortador > 0)
        repassaAdiante(
            parcelas, [](ClientDataSet &r) { return num(r, QStringLiteral("ID_PORTADOR")) <= 0; }, aplica);
}

} // namespace tavil::backoffice::payments
