/*
 * Keeps the payment plans of TB_PARCELAMENTO and the on/off switches of the payment forms in
 * TB_FORMA_PAGTO_SIS, and builds the lists a plan is edited with. A plan travels as a
 * TCadastroParcelamento: it is read from its row, adjusted by the rules of its form, validated,
 * and written back in one transaction. Its day intervals live in two shapes, a list of three-digit
 * lines in memory and one space-separated string in INTERVALO_VAR, and the code here converts both
 * ways. Refusals are shown to the user where they are found and reach the caller as false. No
 * state is kept between calls; everything comes from the connection and the arguments.
 */
#include "backoffice/documents/payments/planos.h"

#include <exception>

#include "backoffice/documents/lines/consultas_item.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/finance/payment_form_list.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::payments {

using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// Has no where clause and ends in a space, so that each caller can append its own condition. The
// account's STATUS is tested in the join and not in a where: a plan whose account is inactive
// still comes back, with a null ID_CONTA that PlanoDaLinha reads as 0.
const QString kSqlPlanos = QStringLiteral(
    "select TPS.ID_PARCELA, TPS.DESCRICAO, TPS.N_PARCELAS, TPS.INTERVALO, TPS.ENTRADA, TPS.STATUS, "
    "TPS.ID_FMAPGTO, TPS.INTERVALO_VAR, TPS.PERCENT_JUROS, TPS.ID_PORTADOR, TFS.DESCRICAO as "
    "DESC_FORMAPAGAMENTO, TFS.UTILIZACAO, TBC.ID_CONTA "
    "from TB_PARCELAMENTO TPS "
    "left join TB_BANCO_CTA TBC on TBC.ID_CONTA = TPS.ID_CONTA and TBC.STATUS = 'A' "
    "left join TB_FORMA_PAGTO_SIS TFS on TFS.ID_FMAPGTO = TPS.ID_FMAPGTO ");

// A field the dataset lacks and a null field both give an empty string, so a caller cannot tell
// them apart. The two readers below do the same with zero.
QString texto(const ClientDataSet &d, const char *campo)
{
    const auto *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

int inteiro(const ClientDataSet &d, const char *campo)
{
    const auto *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? int(f->asInteger()) : 0;
}

// The value passes through Currency before it becomes a double, so it carries no more decimals
// than Currency keeps.
double real(const ClientDataSet &d, const char *campo)
{
    const auto *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asCurrency().toDouble() : 0.0;
}

// Form codes are text in the forms table but are compared as numbers. Text that is not a number
// gives -1, which cannot match a plan without a form, because that one reads as 0.
int numeroForma(const QString &id)
{
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The payment form's row (description, status, cash-back, use) by its code.
struct FormaSis
{
    // Stays false when the code has no row; the strings are then empty.
    bool existe = false;
    QString descricao, status, geraCashback, utilizacao;
};

FormaSis leForma(Connection &conexao, const QString &id)
{
    Query q(conexao, QStringLiteral("select DESCRICAO, STATUS, GERA_CASHBACK, UTILIZACAO from "
                                    "TB_FORMA_PAGTO_SIS where ID_FMAPGTO = :ID"));
    q.param(QStringLiteral("ID")).setString(id);
    q.open();
    FormaSis f;
    if (!q.eof()) {
        f.existe = true;
        f.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
        f.status = q.field(QStringLiteral("STATUS")).asString();
        f.geraCashback = q.field(QStringLiteral("GERA_CASHBACK")).asString();
        f.utilizacao = q.field(QStringLiteral("UTILIZACAO")).asString();
    }
    return f;
}

// The code of the form whose use is 'M', or -1 when there is none. The checks on changing and
// deleting a plan treat plans of this form as fixed.
int formaMultiplas(Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select first 1 ID_FMAPGTO from TB_FORMA_PAGTO_SIS where UTILIZACAO = 'M'"));
    q.open();
    return q.eof() ? -1 : numeroForma(q.field(QStringLiteral("ID_FMAPGTO")).asString());
}

} // namespace

void CarregaParcelamentos(Connection &conexao, ClientDataSet &destino)
{
    shared::CarregaDataSet(conexao, destino,
                           kSqlPlanos + QStringLiteral("where TPS.STATUS = 'A' order by TPS.DESCRICAO"), {});
}

void CarregaPlanoContas(Connection &conexao, ClientDataSet &destino)
{
    shared::CarregaDataSet(conexao, destino, items::SqlContasPlanoCompra(), {});
}

// Converts the dataset's current row without moving it. A closed or empty dataset gives a default
// plan, so callers need no check before the call, but they must be ready for a plan that was not
// found.
shared::TPlanoParcelas PlanoDaLinha(const ClientDataSet &d)
{
    shared::TPlanoParcelas p;
    if (!d.active() || d.isEmpty())
        return p;
    p.ID_PARCELA = inteiro(d, "ID_PARCELA");
    p.DESCRICAO = texto(d, "DESCRICAO");
    p.N_PARCELAS = inteiro(d, "N_PARCELAS");
    p.ENTRADA = texto(d, "ENTRADA");
    p.INTERVALO_VAR = texto(d, "INTERVALO_VAR");
    p.PERCENT_JUROS = real(d, "PERCENT_JUROS");
    p.ID_PORTADOR = inteiro(d, "ID_PORTADOR");
    p.ID_CONTA = inteiro(d, "ID_CONTA");
    p.ID_FMAPGTO = inteiro(d, "ID_FMAPGTO");
    p.DESC_FORMAPAGAMENTO = texto(d, "DESC_FORMAPAGAMENTO");
    p.UTILIZACAO = texto(d, "UTILIZACAO");
    return p;
}

// Applies no STATUS filter, so inactive plans are found as well, unlike in CarregaParcelamentos.
// An unknown ID gives the default plan.
shared::TPlanoParcelas LePlano(Connection &conexao, int idParcela)
{
    ClientDataSet d;
    shared::CarregaDataSet(conexao, d, kSqlPlanos + QStringLiteral("where TPS.ID_PARCELA = ?"), {idParcela});
    return PlanoDaLinha(d);
}

// Descriptions are matched exactly and whatever the plan's STATUS; with duplicates the lowest ID
// wins. Returns 0 when nothing matches.
int IdParcelaPorDescricao(Connection &conexao, const QString &descricao)
{
    Query q(conexao, QStringLiteral("select first 1 ID_PARCELA from TB_PARCELAMENTO where DESCRICAO = :D "
                                    "order by ID_PARCELA"));
    q.param(QStringLiteral("D")).setString(descricao);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("ID_PARCELA")).asInteger();
}

// Builds equal intervals, one line per instalment, padded to three digits: quantity 3 and interval
// 7 give "007" three times, each cut from "0007".
QStringList LinhasParcelas(int quantidade, int intervalo)
{
    QStringList linhas;
    // Without a positive interval there are no lines. ValidaParcelamento later puts in a single
    // "000" if the plan also has zero instalments.
    if (intervalo <= 0)
        return linhas;
    for (int i = 0; i < quantidade; ++i)
        linhas << (QStringLiteral("000") + QString::number(intervalo)).right(3);
    return linhas;
}

// Undoes the join made in ValidaParcelamento. Each entry takes four characters, three digits and a
// space, so "030 060 090" is cut at 0, 4 and 8 into "030", "060" and "090". An empty string gives
// no lines. The fixed step relies on each stored entry being exactly three characters wide.
QStringList LinhasDoIntervalo(const QString &intervaloVar)
{
    QStringList linhas;
    for (int i = 0; i < intervaloVar.size(); i += 4)
        linhas << intervaloVar.mid(i, 3);
    return linhas;
}

// Brings the plan in line with its form by overwriting fields that do not apply. It only changes
// the structure passed in; nothing is stored until GravaParcelamento runs.
void AplicaRegraFormaPagamento(TCadastroParcelamento &p)
{
    if (p.ID_FMAPGTO == 1)
        p.PERCENT_JUROS = 0;
    // These forms have no instalments: interest, count and interval are cleared, and one "000"
    // line remains so that INTERVALO_VAR is not left empty.
    if (p.ID_FMAPGTO == 2 || p.ID_FMAPGTO > 12) {
        p.PERCENT_JUROS = 0;
        p.N_PARCELAS = 0;
        p.INTERVALO = 0;
        p.linhas = {QStringLiteral("000")};
    }
    if (p.ID_FMAPGTO == 2)
        p.ENTRADA = QStringLiteral("N");
    // -1 means the choice does not apply to this form. When the form allows it, a choice already
    // made is kept and only -1 is raised to the default 0.
    if (!ParceladoComHabilitado(p.ID_FMAPGTO))
        p.crdParceladoCom = -1;
    else if (p.crdParceladoCom < 0)
        p.crdParceladoCom = 0;
}

// Returns the first failure found, as a message and the name of the control it concerns, so the
// order of the checks decides what the user sees. It also changes its arguments: p.linhas may be
// completed, and intervaloVar is filled with the text to store. Use intervaloVar only when no
// failure is returned, since later checks can still refuse the plan after it is built.
std::optional<TFalhaCadastro> ValidaParcelamento(Connection &conexao, TCadastroParcelamento &p,
                                                 QString &intervaloVar)
{
    const QString creditoLoja = QStringLiteral("Crédito Loja");
    if (p.linhas.isEmpty() && p.N_PARCELAS == 0)
        p.linhas = {QStringLiteral("000")};
    // A negative ID marks a plan not yet recorded, so only creating such a plan is refused here;
    // existing ones go on to the other checks.
    if (p.ID_PARCELA < 0 && p.DESC_FORMAPAGAMENTO == creditoLoja)
        return TFalhaCadastro{QStringLiteral("Não é possível criar parcelamento com crédito do cliente."),
                              QStringLiteral("dblFormaPagto")};
    // For the remaining forms the lines are not checked, but they are still normalised and stored
    // below.
    const bool validaDias = p.ID_FMAPGTO != 2 && p.DESC_FORMAPAGAMENTO != creditoLoja && p.ID_FMAPGTO <= 8;
    for (int i = 0; i < p.linhas.size(); ++i) {
        // A down payment falls due at once, so the first line is forced to zero days. This stands
        // before the skip below so that it holds for forms whose days are not checked too.
        if (i == 0 && p.ENTRADA == QLatin1String("S"))
            p.linhas[0] = QStringLiteral("000");
        if (!validaDias)
            continue;
        const QString t = p.linhas.at(i);
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        // Zero days are accepted on the first line only, and not when ENTRADA is "N". With ENTRADA
        // "N", the lines "000", "030" fail at the first; with "S" they pass. Text that is not a
        // number counts as zero here.
        const bool zeroPermitido = i == 0 && p.ENTRADA != QLatin1String("N");
        if (((ok ? v : 0) == 0 && !zeroPermitido) || t.size() > 3)
            return TFalhaCadastro{QStringLiteral("Intervalo de dias inválido: ") + t +
                                      QStringLiteral("\rIntervalo permitido: 1 a 999."),
                                  QStringLiteral("ValueListEditor1")};
    }
    // Each entry is padded to three digits, since LinhasDoIntervalo later cuts at fixed positions:
    // "7" and "30" become "007 030". Text that is not a number is stored as "001".
    QStringList partes;
    for (const QString &t : std::as_const(p.linhas)) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        partes << QString::number(ok ? v : 1).rightJustified(3, QLatin1Char('0'));
    }
    intervaloVar = partes.join(QLatin1Char(' '));
    // With three-digit entries, n lines take 4n - 1 characters: 100 lines make 399 and pass, 101
    // make 403 and are refused.
    if (intervaloVar.size() > 400)
        return TFalhaCadastro{QStringLiteral("Limite de parcelas atingido."),
                              QStringLiteral("SpinEditN_Parcelas")};
    if (p.DESCRICAO.trimmed().isEmpty())
        return TFalhaCadastro{QStringLiteral("Campo Descrição deve ser preenchido."),
                              QStringLiteral("dbEditDescricao")};
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_PARCELAMENTO"), QStringLiteral("DESCRICAO"),
                                  p.DESCRICAO, QString::number(p.ID_PARCELA), QStringLiteral("ID_PARCELA")))
        return TFalhaCadastro{QStringLiteral("Descrição já cadastrada."), QStringLiteral("dbEditDescricao")};
    if (p.N_PARCELAS < 0)
        return TFalhaCadastro{QStringLiteral("Número de parcelas inválido."),
                              QStringLiteral("SpinEditN_Parcelas")};
    // An interval of zero is accepted only for a plan with zero instalments whose form is 2 or
    // from 8 up. Form 9 with 3 instalments still needs a positive interval, and so does form 5
    // with none. A plan with no form chosen and no interval stops here, before the check of the
    // form.
    if (!(p.N_PARCELAS == 0 && (p.ID_FMAPGTO == 2 || p.ID_FMAPGTO >= 8)) && p.INTERVALO <= 0)
        return TFalhaCadastro{QStringLiteral("Intervalo inválido."), QStringLiteral("SpinEditIntervalo")};
    // Negative counts were refused above, so zero is the one value left to exclude for these two
    // forms.
    if ((p.ID_FMAPGTO == 3 || p.ID_FMAPGTO == 4) && p.N_PARCELAS == 0)
        return TFalhaCadastro{
            QStringLiteral("Para esta forma de pagamento é necessário informar pelo menos uma parcela."),
            QStringLiteral("SpinEditN_Parcelas")};
    if (p.ENTRADA.isEmpty())
        return TFalhaCadastro{QStringLiteral("Campo Entrada deve ser preenchido."),
                              QStringLiteral("DBCheckBoxEntrada")};
    if (p.ID_FMAPGTO <= 0)
        return TFalhaCadastro{QStringLiteral("Campo Forma de Pagamento deve ser selecionado."),
                              QStringLiteral("dblFormaPagto")};
    if (p.ID_FMAPGTO == 1)
        return TFalhaCadastro{
            QStringLiteral("Não é permitido cadastrar parcelamento com a forma de pagamento \"Nenhum\"."),
            QStringLiteral("dblFormaPagto")};
    return std::nullopt;
}

// Validates, then writes the plan and its automatic receipt date in one transaction, so that
// neither is stored without the other. ID_PARCELA below zero inserts, any other value updates. The
// result is shown to the user here. When the database fails, the function returns false while
// falhaSaida holds no failure, so a caller must not take an empty falhaSaida for success.
bool GravaParcelamento(Connection &conexao, TCadastroParcelamento &p, const QDate &hoje,
                       std::optional<TFalhaCadastro> *falhaSaida)
{
    QString intervaloVar;
    const auto falha = ValidaParcelamento(conexao, p, intervaloVar);
    // Assigned on success too, which clears a failure left from an earlier attempt.
    if (falhaSaida)
        *falhaSaida = falha;
    if (falha) {
        // The kind of message is picked by the beginning of its text, so rewording the store
        // credit refusal in ValidaParcelamento also changes how it is shown.
        MostraMensagem(falha->mensagem, falha->mensagem.startsWith(QStringLiteral("Não é possível criar"))
                                            ? MessageKind::Information
                                            : MessageKind::Warning);
        return false;
    }
    const bool novo = p.ID_PARCELA < 0;
    try {
        Transaction t(conexao);
        int id = p.ID_PARCELA;
        if (novo) {
            // Firebird generators stand outside transaction control: a number taken here is not
            // given back on rollback, so gaps in ID_PARCELA are normal.
            Query g(conexao, QStringLiteral("select gen_id(GEN_TB_PARCELAMENTO_ID, 1) from RDB$DATABASE"),
                    &t);
            g.open();
            id = g.field(0).asInteger();
        }
        Query q(conexao, &t);
        // Both statements use the same parameter names, so the bindings below serve either one. A
        // new column has to be added to both texts and bound once.
        q.setSql(
            novo ? QStringLiteral(
                       "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, ENTRADA, "
                       "ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS, ID_CONTA, ID_PORTADOR, "
                       "CRD_PARCELADO_COM, RECEBAUT, ID_PLANOCONTA, ID_BANCO) values (:ID_PARCELA, "
                       ":DESCRICAO, :N_PARCELAS, :INTERVALO, :ENTRADA, :ID_FMAPGTO, :STATUS, :INTERVALO_VAR, "
                       ":PERCENT_JUROS, :ID_CONTA, :ID_PORTADOR, :CRD_PARCELADO_COM, :RECEBAUT, "
                       ":ID_PLANOCONTA, :ID_BANCO)")
                 : QStringLiteral(
                       "update TB_PARCELAMENTO set DESCRICAO = :DESCRICAO, N_PARCELAS = :N_PARCELAS, "
                       "INTERVALO = :INTERVALO, ENTRADA = :ENTRADA, ID_FMAPGTO = :ID_FMAPGTO, STATUS = "
                       ":STATUS, INTERVALO_VAR = :INTERVALO_VAR, PERCENT_JUROS = :PERCENT_JUROS, ID_CONTA = "
                       ":ID_CONTA, ID_PORTADOR = :ID_PORTADOR, CRD_PARCELADO_COM = :CRD_PARCELADO_COM, "
                       "RECEBAUT = :RECEBAUT, ID_PLANOCONTA = :ID_PLANOCONTA, ID_BANCO = :ID_BANCO where "
                       "ID_PARCELA = :ID_PARCELA"));
        q.param(QStringLiteral("ID_PARCELA")).setInteger(id);
        q.param(QStringLiteral("DESCRICAO")).setString(p.DESCRICAO.trimmed());
        q.param(QStringLiteral("N_PARCELAS")).setInteger(p.N_PARCELAS);
        q.param(QStringLiteral("INTERVALO")).setInteger(p.INTERVALO);
        q.param(QStringLiteral("ENTRADA")).setString(p.ENTRADA);
        q.param(QStringLiteral("ID_FMAPGTO")).setInteger(p.ID_FMAPGTO);
        q.param(QStringLiteral("STATUS")).setString(p.STATUS);
        q.param(QStringLiteral("INTERVALO_VAR")).setString(intervaloVar);
        q.param(QStringLiteral("PERCENT_JUROS")).setDouble(p.PERCENT_JUROS);
        // In memory zero stands for "none chosen", as in the empty first entry of the account and
        // holder lists. It is stored as null so that no row points to an ID 0.
        auto nuloSeZero = [&q](const char *nome, int v) {
            if (v > 0)
                q.param(QString::fromLatin1(nome)).setInteger(v);
            else
                q.param(QString::fromLatin1(nome)).setNull();
        };
        nuloSeZero("ID_CONTA", p.ID_CONTA);
        nuloSeZero("ID_PORTADOR", p.ID_PORTADOR);
        // Only 0 or 1 is written when the form allows the choice; otherwise null, which
        // LeCadastroParcelamento reads back as -1.
        if (ParceladoComHabilitado(p.ID_FMAPGTO))
            q.param(QStringLiteral("CRD_PARCELADO_COM")).setInteger(p.crdParceladoCom == 1 ? 1 : 0);
        else
            q.param(QStringLiteral("CRD_PARCELADO_COM")).setNull();
        q.param(QStringLiteral("RECEBAUT")).setInteger(p.recebimentoAutomatico ? 1 : 0);
        // The chart account belongs to automatic receipt: switching that off erases the stored
        // account, even if p still holds one.
        if (p.recebimentoAutomatico)
            nuloSeZero("ID_PLANOCONTA", p.ID_PLANOCONTA);
        else
            q.param(QStringLiteral("ID_PLANOCONTA")).setNull();
        q.param(QStringLiteral("ID_BANCO")).setInteger(p.ID_BANCO);
        q.execute();

        // Read through the same transaction, so a row inserted just above is already visible. A
        // new plan has no date yet.
        Query data(conexao,
                   QStringLiteral("select DATA_RECEB_AUT from TB_PARCELAMENTO where ID_PARCELA = :ID"), &t);
        data.param(QStringLiteral("ID")).setInteger(id);
        data.open();
        const QDate atual = data.eof() ? QDate() : data.field(0).asDate();
        data.close();
        // A date up to and including that day counts as empty, the same as null.
        const bool temData = atual.isValid() && atual > QDate(1899, 12, 30);
        // The date is written only when the switch and the stored date disagree. Turning automatic
        // receipt on stores hoje, turning it off stores null, and saving again with the switch
        // unchanged keeps the first date.
        if (p.recebimentoAutomatico != temData) {
            Query u(conexao,
                    QStringLiteral("update TB_PARCELAMENTO set DATA_RECEB_AUT = :D where ID_PARCELA = :ID"),
                    &t);
            u.param(QStringLiteral("ID")).setInteger(id);
            if (p.recebimentoAutomatico)
                u.param(QStringLiteral("D")).setDate(hoje);
            else
                u.param(QStringLiteral("D")).setNull();
            u.execute();
            p.DATA_RECEB_AUT = p.recebimentoAutomatico ? hoje : QDate();
        } else {
            p.DATA_RECEB_AUT = atual;
        }
        t.commit();
        // Set only after the commit. If an insert fails, p keeps its negative ID and the next
        // attempt is again an insert.
        p.ID_PARCELA = id;
    } catch (const std::exception &) {
        MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Information);
        return false;
    }
    MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

// Loads a plan for editing, active or not. An unknown ID gives a default record, so the caller has
// to look at its ID_PARCELA to see whether the plan was found.
TCadastroParcelamento LeCadastroParcelamento(Connection &conexao, int idParcela)
{
    TCadastroParcelamento p;
    ClientDataSet d;
    shared::CarregaDataSet(
        conexao, d,
        QStringLiteral("select P.*, F.DESCRICAO as DESC_FORMAPAGAMENTO from TB_PARCELAMENTO P "
                       "left join TB_FORMA_PAGTO_SIS F on F.ID_FMAPGTO = P.ID_FMAPGTO "
                       "where P.ID_PARCELA = ?"),
        {idParcela});
    if (d.isEmpty())
        return p;
    p.ID_PARCELA = idParcela;
    p.DESCRICAO = texto(d, "DESCRICAO");
    p.N_PARCELAS = inteiro(d, "N_PARCELAS");
    p.INTERVALO = inteiro(d, "INTERVALO");
    p.ENTRADA = texto(d, "ENTRADA");
    p.ID_FMAPGTO = inteiro(d, "ID_FMAPGTO");
    p.DESC_FORMAPAGAMENTO = texto(d, "DESC_FORMAPAGAMENTO");
    p.STATUS = texto(d, "STATUS");
    p.PERCENT_JUROS = real(d, "PERCENT_JUROS");
    p.ID_CONTA = inteiro(d, "ID_CONTA");
    p.ID_PORTADOR = inteiro(d, "ID_PORTADOR");
    p.recebimentoAutomatico = inteiro(d, "RECEBAUT") == 1;
    // Read without the usual helper because 0 is a real choice here, and null must stay distinct
    // from it as -1.
    const auto *crd = d.findField(QStringLiteral("CRD_PARCELADO_COM"));
    p.crdParceladoCom = crd && !crd->isNull() ? int(crd->asInteger()) : -1;
    // When the form allows the choice, a null or any value other than 1 becomes 0, in line with
    // AplicaRegraFormaPagamento.
    if (ParceladoComHabilitado(p.ID_FMAPGTO) && p.crdParceladoCom != 1)
        p.crdParceladoCom = 0;
    p.ID_PLANOCONTA = inteiro(d, "ID_PLANOCONTA");
    p.ID_BANCO = inteiro(d, "ID_BANCO");
    if (const auto *f = d.findField(QStringLiteral("DATA_RECEB_AUT")); f && !f->isNull())
        p.DATA_RECEB_AUT = f->asDate();
    p.linhas = LinhasDoIntervalo(texto(d, "INTERVALO_VAR"));
    return p;
}

// A blank or non-numeric parameter gives 0, meaning that no plan is set for consignment.
int ParcelamentoConsignado(Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO")).trimmed().toInt();
}

// Plan 1 is refused without a message, and a plan of the 'M' form with a warning. The consignment
// plan is only pointed out to the user and may still be changed.
bool PodeAlterarParcelamento(Connection &conexao, int idParcela, int idParcConsignado)
{
    if (idParcela == 1)
        return false;
    const shared::TPlanoParcelas plano = LePlano(conexao, idParcela);
    if (plano.ID_FMAPGTO == formaMultiplas(conexao)) {
        MostraMensagem(QStringLiteral("Não é possível alterar.\rEste parcelamento é fixo.\r"),
                       MessageKind::Warning);
        return false;
    }
    if (idParcela == idParcConsignado)
        MostraMensagem(
            QStringLiteral("Parcelamento padrão em uso para o consignado. Verifique necessidade de "
                           "alteração."),
            MessageKind::Information);
    return true;
}

// Stricter than the check for changing: here the consignment plan is refused as well, and a plan
// that passes the fixed rules must still pass the check of its links to other records.
bool PodeExcluirParcelamento(Connection &conexao, int idParcela, int idParcConsignado)
{
    const shared::TPlanoParcelas plano = LePlano(conexao, idParcela);
    // The operands are evaluated in order, so for IDs below the first free one the 'M' form is not
    // queried. The test for a positive idParcConsignado keeps the 0 of an unset parameter from
    // counting as a plan.
    if (idParcela < kPrimeiroParcelamentoLivre || plano.ID_FMAPGTO == formaMultiplas(conexao) ||
        (idParcConsignado > 0 && idParcela == idParcConsignado) ||
        plano.DESCRICAO == QStringLiteral("Cartão de Débito")) {
        MostraMensagem(QStringLiteral("Não é possível excluir.\rEste parcelamento é fixo.\rPara desativa-lo, "
                                      "altere seu cadastro."),
                       MessageKind::Warning);
        return false;
    }
    return shared::VerificaVinculosParcelamento(&conexao, idParcela, true);
}

// Runs the check itself, so a caller need not ask first. Unlike in GravaParcelamento, exceptions
// are not caught: one thrown by the delete reaches the caller.
bool ExcluiParcelamento(Connection &conexao, int idParcela, int idParcConsignado)
{
    if (!PodeExcluirParcelamento(conexao, idParcela, idParcConsignado))
        return false;
    Query q(conexao, QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idParcela);
    q.execute();
    return true;
}

// Writes one switch of a form and, for forms whose use is 'A', repeats it in TB_FORMA_PAGTO_NFCE
// within the same transaction, so the two tables change together. The value is stored as given;
// the toggles below choose it. Any column name other than GERA_CASHBACK, in any letter case, means
// STATUS.
void AtualizaCampoFormaPagamento(Connection &conexao, const QString &coluna, const QString &valor,
                                 const QString &idFmapgto)
{
    // Only the two switchable columns; their names come from this list, never from outside.
    const QString nome = coluna.toUpper() == QLatin1String("GERA_CASHBACK") ? QStringLiteral("GERA_CASHBACK")
                                                                            : QStringLiteral("STATUS");
    Transaction t(conexao);
    // The form's own row supplies what the second update needs: its use decides whether that
    // update runs, and its description finds the matching row, because the two tables are linked
    // by DESCRICAO and not by code. For an unknown code both are empty and the second update is
    // skipped.
    const FormaSis forma = leForma(conexao, idFmapgto);
    Query q(conexao,
            QStringLiteral("update TB_FORMA_PAGTO_SIS set %1 = :VALOR where ID_FMAPGTO = :ID").arg(nome), &t);
    q.param(QStringLiteral("VALOR")).setString(valor);
    q.param(QStringLiteral("ID")).setString(idFmapgto);
    q.execute();
    if (forma.utilizacao == QLatin1String("A")) {
        Query n(conexao,
                QStringLiteral("update TB_FORMA_PAGTO_NFCE set %1 = :VALOR where DESCRICAO = :DESCRICAO")
                    .arg(nome),
                &t);
        n.param(QStringLiteral("VALOR")).setString(valor);
        n.param(QStringLiteral("DESCRICAO")).setString(forma.descricao);
        n.execute();
    }
    t.commit();
}

// Switches between 'A' and 'I'. Any status other than 'A' counts as inactive, so the first toggle
// makes it 'A'.
bool AlternaStatusFormaPagamento(Connection &conexao, const QString &idFmapgto)
{
    const FormaSis forma = leForma(conexao, idFmapgto);
    if (!forma.existe) {
        MostraMensagem(QStringLiteral("Não encontramos formas de pagamentos cadastradas."),
                       MessageKind::Information);
        return false;
    }
    const int n = numeroForma(idFmapgto);
    // Numeric codes from 0 to 8 are fixed. A code that is not a number gives -1 and can be
    // switched.
    if (n >= 0 && n <= 8) {
        MostraMensagem(QStringLiteral("Não é possível alterar esta forma de pagamento."),
                       MessageKind::Information);
        return false;
    }
    AtualizaCampoFormaPagamento(
        conexao, QStringLiteral("STATUS"),
        forma.status == QLatin1String("A") ? QStringLiteral("I") : QStringLiteral("A"), idFmapgto);
    return true;
}

bool AlternaCashbackFormaPagamento(Connection &conexao, const QString &idFmapgto)
{
    const FormaSis forma = leForma(conexao, idFmapgto);
    if (!forma.existe) {
        MostraMensagem(QStringLiteral("Não encontramos formas de pagamentos cadastradas."),
                       MessageKind::Information);
        return false;
    }
    // Only turning cashback on is refused for this form. If it already stands at 'S', it can still
    // be turned off.
    if (forma.descricao == QLatin1String("Nenhum") && forma.geraCashback != QLatin1String("S")) {
        MostraMensagem(QStringLiteral("Essa forma de pagamento não pode gerar Cashback."),
                       MessageKind::Information);
        return false;
    }
    AtualizaCampoFormaPagamento(
        conexao, QStringLiteral("GERA_CASHBACK"),
        forma.geraCashback == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"), idFmapgto);
    return true;
}

// Sorting by length and then by text puts unpadded numeric codes in number order: "9" comes before
// "10", which plain text order would reverse. In SQL the <> test also drops rows whose UTILIZACAO
// is null.
void CarregaFormasAtivacao(Connection &conexao, ClientDataSet &destino)
{
    shared::CarregaDataSet(
        conexao, destino,
        QStringLiteral(
            "select ID_FMAPGTO, DESCRICAO, STATUS, GERA_CASHBACK, UTILIZACAO, case when STATUS = 'A' "
            "then 'Ativa' else 'Inativa' end as SITUACAO, case when GERA_CASHBACK = "
            "'S' then 'Sim' else 'Não' end as CASHBACK from TB_FORMA_PAGTO_SIS where "
            "UTILIZACAO <> 'M' order by char_length(ID_FMAPGTO), ID_FMAPGTO"),
        {});
}

// Lists plans of any status, with the texts a grid shows. The joins are all left joins, so a plan
// without form, account or holder still appears. Unlike in kSqlPlanos, the account is joined
// whatever its status, so an inactive one keeps its description. A null ENTRADA shows as 'Não'.
QString SqlPlanosCadastro()
{
    return QStringLiteral(
        "select TPS.ID_PARCELA, TPS.DESCRICAO, TPS.N_PARCELAS, TPS.INTERVALO, TPS.STATUS, TPS.ENTRADA, "
        "TPS.INTERVALO_VAR, TPS.CRD_PARCELADO_COM, TPS.ID_CONTA, TFP.ID_FMAPGTO, "
        "coalesce(TPS.PERCENT_JUROS, 0) as PERCENT_JUROS, "
        "case when TPS.ENTRADA = 'S' then 'Sim' else 'Não' end as DESCENTRADA, "
        "case TPS.CRD_PARCELADO_COM when 0 then 'Lojista' when 1 then 'Emissor/Adm' else '' end as "
        "DESC_PARC_COM, TFP.DESCRICAO as DESCFORMA_PAGTO, PC.DESCRICAO as DESC_CONTA, "
        "TCP.DESCRICAO as DESC_PORTADOR from TB_PARCELAMENTO TPS "
        "left join TB_FORMA_PAGTO_SIS TFP on TFP.ID_FMAPGTO = TPS.ID_FMAPGTO "
        "left join TB_BANCO_CTA TBC on TBC.ID_CONTA = TPS.ID_CONTA "
        "left join TB_PLANO_CONTAS PC on PC.ID_CTAPLA = TBC.ID_CTAPLA "
        "left join TB_CONTA_PORTADOR TCP on TCP.ID_PORTADOR = TPS.ID_PORTADOR order by TPS.ID_PARCELA");
}

namespace {

// Takes columns by position: the first must be the code and the second the text, so the column
// order of the queries passed in matters. A code that is not a number becomes 0.
std::vector<std::pair<int, QString>> Lista(Connection &conexao, const QString &sql,
                                           const QVariantList &valores = {})
{
    ClientDataSet d;
    shared::CarregaDataSet(conexao, d, sql, valores);
    std::vector<std::pair<int, QString>> r;
    for (d.first(); !d.eof(); d.next())
        r.emplace_back(d.field(0).asString().toInt(), d.field(1).asString());
    return r;
}

} // namespace

std::vector<std::pair<int, QString>> FormasPagamentoPlano(Connection &conexao, bool comSistema)
{
    return Lista(conexao, shared::ListaFormasPagamento({QStringLiteral("N"), QStringLiteral("A")}, comSistema,
                                                       comSistema));
}

// Matches the exact text, accents and case included, so renaming either description makes it an
// ordinary one here.
bool PlanoDoSistema(const QString &descricao)
{
    return descricao == QStringLiteral("Crédito Loja") || descricao == QStringLiteral("Cashback");
}

// Offers the active accounts plus idConta whatever its status, so that a plan tied to an account
// since made inactive still shows it. The first entry, 0 with an empty text, means no account, and
// GravaParcelamento stores it as null.
std::vector<std::pair<int, QString>> ContasBancariasPlano(Connection &conexao, int idConta)
{
    return Lista(
        conexao,
        QStringLiteral("select 0, '' from RDB$DATABASE union all select C.ID_CONTA, P.DESCRICAO from "
                       "TB_BANCO_CTA C left join TB_PLANO_CONTAS P on P.ID_CTAPLA = C.ID_CTAPLA where "
                       "C.STATUS = 'A' or C.ID_CONTA = ?"),
        {idConta});
}

std::vector<std::pair<int, QString>> PortadoresPlano(Connection &conexao)
{
    return Lista(conexao,
                 QStringLiteral("select 0, '' from RDB$DATABASE union all select ID_PORTADOR, DESCRICAO from "
                                "TB_CONTA_PORTADOR"));
}

// Joins chart account 5, which carries bank 0, with the active bank accounts, which carry their
// ID_CONTA as ID_BANCO. The pair is needed because a plan keeps both ID_PLANOCONTA and ID_BANCO,
// and GravaParcelamento writes a bank of 0 as 0, not as null.
std::vector<TContaRecebimentoAutomatico> ContasRecebimentoAutomatico(Connection &conexao)
{
    ClientDataSet d;
    shared::CarregaDataSet(
        conexao, d,
        QStringLiteral("select ID_CTAPLA, DESCRICAO, 0 as ID_BANCO from TB_PLANO_CONTAS where "
                       "ID_CTAPLA = 5 union all select ID_CTAPLA, DESCRICAO, ID_CONTA as "
                       "ID_BANCO from TB_BANCO_CTA where STATUS = 'A'"),
        {});
    std::vector<TContaRecebimentoAutomatico> r;
    for (d.first(); !d.eof(); d.next())
        r.push_back(
            {d.field(0).asString().toInt(), d.field(1).asString().trimmed(), d.field(2).asString().toInt()});
    return r;
}

} // namespace tavil::backoffice::payments
