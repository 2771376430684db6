// The instalments of an imported sale order or service order turned into the payments of the sale when the
// closing hub opens. Table and column names come only from the two-row table below; the document id is bound.
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::Query;

namespace {

// Ties a document type to the parameter that switches its import on and to the names that fill the
// query. The text members point at string literals, so nothing here owns or frees memory.
struct TDocumentoParcelado
{
    const char *doc, *parametro, *tabela, *pk, *fk, *pagamentos;
};

// A new document type is one more row, provided its tables share the columns the query names
// directly, such as DT_VENCTO, VALOR and ID_NUMPAG in the instalments and VLR_PAGTO and NUM_AUT in
// the payments.
constexpr TDocumentoParcelado kDocumentos[] = {
    {"DAV", "DAV-GERARPARCELAS", "TB_PED_VENDA_PARCELAS", "ID_PED_VENDA_PARCELA", "ID_PEDIDO",
     "TB_PED_VENDA_FMAPAGTO"},
    {"DAV-OS", "DAVOS-GERARPARCELAS", "TB_OS_PARCELAS", "ID_OS_PARCELA", "ID_OS", "TB_OS_FMAPAGTO"},
};

// One instalment as read and classified by the first pass. All of them are collected before a
// payment is touched, so the overdue check can refuse the import with the sale still as it was.
struct TLinhaParcela
{
    int forma = -1; // point-of-sale form; -1 unmapped
    // Points into the open sale's own lists and is not owned. Null means that the form keeps no
    // instalments, as with cash and cards, and such lines skip the overdue check.
    TParcelasAbertas *lista = nullptr;
    bool entrada = false;
    QDate vencimento;
    Currency valor, vlrPagto;
    // An idFmanfce of zero or less is treated as an instalment without a payment form of its own;
    // its value then comes from the caller's amount.
    int idParcela = 0, idPortador = 0, idConta = 0, idFmanfce = 0;
    QString descricao, descrParcela, numAut, bandeira, administradora;
};

// The first active form that satisfies the test; -1 when none.
int formaAtiva(const std::vector<TFormaAtivaNFCe> &formas,
               const std::function<bool(const TFormaAtivaNFCe &)> &teste)
{
    // The order of the caller's list decides when several forms pass the test.
    for (const TFormaAtivaNFCe &f : formas)
        if (teste(f))
            return f.id;
    return -1;
}

} // namespace

// Works in two passes: the first reads and classifies the instalments, the second creates or
// updates the payments. False is returned for an unknown document type, a parameter other than
// "S", no instalments, an overdue one, or a form that is not active; the last two also show a
// notice.
bool TGravacaoVenda::TrazerParcelamento(const std::vector<TFormaAtivaNFCe> &formas, const QString &sDoc,
                                        int iid_doc, Currency vlr_pago)
{
    // Cleared before any early return, so the plan name of a document imported earlier does not
    // survive a refused import.
    FParcela_FormaCartao_DAV.clear();
    const TDocumentoParcelado *d = nullptr;
    for (const auto &k : kDocumentos)
        if (sDoc == QLatin1String(k.doc))
            d = &k;
    // The null test has to come first: the parameter's name is read through the same pointer.
    if (!d || shared::LeParametro(m_conexao, QString::fromLatin1(d->parametro)) != QStringLiteral("S"))
        return false;

    const QString pk = QString::fromLatin1(d->pk);
    // The left joins keep instalments that have no payment, brand or administrator. Sorting by
    // payment and then by instalment keeps the lines of one payment together, and the second pass
    // depends on this because it detects a new group by comparing each line with the one before.
    Query q(
        m_conexao,
        QStringLiteral(
            "select t.%1, t.DT_VENCTO, t.VALOR, t.ID_PARCELA, t.ID_PORTADOR, current_date as DT_SERVIDOR, "
            "tp.ID_CONTA, tp.DESCRICAO as DESCR_PARC, tp.ENTRADA, tfps.ID_FMAPGTO, tfps.DESCRICAO, "
            "tpag.ID_FMANFCE, tpag.NUM_AUT, tpag.VLR_PAGTO, tfpn.DESCRICAO as FORMA_NFCE, "
            "band.DESCRICAO as BANDEIRA, adm.DESCRICAO as ADMINISTRADORA from %2 t "
            "inner join TB_PARCELAMENTO tp on tp.ID_PARCELA = t.ID_PARCELA "
            "inner join TB_FORMA_PAGTO_SIS tfps on tfps.ID_FMAPGTO = tp.ID_FMAPGTO "
            "left join %3 tpag on tpag.ID_NUMPAG = t.ID_NUMPAG "
            "left join TB_FORMA_PAGTO_NFCE tfpn on tfpn.ID_FMANFCE = tpag.ID_FMANFCE "
            "left join TB_CARTAO_ADMINISTRADORA adm on adm.ID_ADMINISTRADORA = tpag.ID_ADMINISTRADORA "
            "left join TB_CARTAO_BANDEIRA band on band.ID_BANDEIRA = tpag.ID_BANDEIRA "
            "where t.%4 = :DOC order by tpag.ID_NUMPAG, t.%1")
            .arg(pk, QString::fromLatin1(d->tabela), QString::fromLatin1(d->pagamentos),
                 QString::fromLatin1(d->fk)));
    q.param(QStringLiteral("DOC")).setInteger(iid_doc);
    std::vector<TLinhaParcela> linhas;
    QDate hoje;
    for (q.open(); !q.eof(); q.next()) {
        TLinhaParcela l;
        // The due dates are compared with the database server's date, so a wrong clock at the
        // station does not make an instalment overdue.
        hoje = q.field(QStringLiteral("DT_SERVIDOR")).asDate();
        l.vencimento = q.field(QStringLiteral("DT_VENCTO")).asDate();
        l.valor = q.field(QStringLiteral("VALOR")).asCurrency();
        l.vlrPagto = q.field(QStringLiteral("VLR_PAGTO")).asCurrency();
        l.idParcela = q.field(QStringLiteral("ID_PARCELA")).asInteger();
        l.idPortador = q.field(QStringLiteral("ID_PORTADOR")).asInteger();
        l.idConta = q.field(QStringLiteral("ID_CONTA")).asInteger();
        l.idFmanfce = q.field(QStringLiteral("ID_FMANFCE")).asInteger();
        l.entrada = q.field(QStringLiteral("ENTRADA")).asString().trimmed() == QStringLiteral("S");
        l.descricao = q.field(QStringLiteral("DESCRICAO")).asString().trimmed();
        l.descrParcela = q.field(QStringLiteral("DESCR_PARC")).asString().trimmed();
        l.numAut = q.field(QStringLiteral("NUM_AUT")).asString().trimmed();
        l.bandeira = q.field(QStringLiteral("BANDEIRA")).asString().trimmed();
        l.administradora = q.field(QStringLiteral("ADMINISTRADORA")).asString().trimmed();
        // Read as text and then converted, so content that is not a number becomes 0 and matches
        // none of the system forms tested below.
        const int sis = q.field(QStringLiteral("ID_FMAPGTO")).asString().trimmed().toInt();
        const QString formaNfce = q.field(QStringLiteral("FORMA_NFCE")).asString().trimmed();
        const auto porDescricao = [&](const QString &texto) {
            return l.descricao == texto || formaNfce == texto;
        };
        // When no active form has the code, the form stays -1 and the list null, and the second
        // pass then refuses the import with a notice.
        const auto porCodigo = [&](const char *codigo, TParcelasAbertas &lista) {
            l.forma = formaAtiva(formas,
                                 [&](const TFormaAtivaNFCe &f) { return f.idNfce == QLatin1String(codigo); });
            l.lista = l.forma >= 0 ? &lista : nullptr;
        };
        // Serves the forms found by description instead of fiscal code. The list may be null for a
        // form that keeps no instalments, as Cashback does.
        const auto porNome = [&](const QString &nome, TParcelasAbertas *lista) {
            l.forma = formaAtiva(formas, [&](const TFormaAtivaNFCe &f) { return f.descricao == nome; });
            l.lista = l.forma >= 0 ? lista : nullptr;
        };
        // The first matching branch wins, so the order counts. System form 2 becomes cash only
        // when the payment form is at most 1; with a payment form of 17 the line goes on to the
        // description tests. Cash drops the down payment mark because it is already cash.
        if (sis == 2 && l.idFmanfce <= 1) {
            l.forma = 1;
            l.entrada = false;
        } else if (l.idFmanfce == 2) {
            l.forma = 2;
        } else if (sis == 4 && l.idFmanfce <= 0) {
            // Without a payment form, the plan's name decides between debit and credit, debit
            // first. A name with neither word leaves the form at -1, and the import is refused
            // later.
            const QString p = l.descrParcela.toLower();
            if (p.contains(QStringLiteral("débito")))
                l.forma = 4;
            else if (p.contains(QStringLiteral("crédito")))
                l.forma = 3;
        } else if (l.idFmanfce == 3 || l.idFmanfce == 4) {
            l.forma = l.idFmanfce;
        } else if (sis == 3 || l.idFmanfce == 5) {
            l.forma = 5;
            l.lista = &Aberta.parcelas.prazo;
        } else if (porDescricao(QStringLiteral("Depósito Bancário"))) {
            porCodigo("16", Aberta.parcelas.depositoBancario);
        } else if (porDescricao(QStringLiteral("Pagamento Instantâneo (PIX)"))) {
            porCodigo("17", Aberta.parcelas.pix);
        } else if (porDescricao(QStringLiteral("Transf. bancária, Carteira Digital"))) {
            porCodigo("18", Aberta.parcelas.transferenciaCarteira);
        } else if (porDescricao(QStringLiteral("Fidelidade, Créd. Virtual"))) {
            porNome(QStringLiteral("Fidelidade, Créd. Virtual"), &Aberta.parcelas.fidelidadeCredito);
        } else if (porDescricao(QStringLiteral("Crédito Loja"))) {
            porNome(QStringLiteral("Crédito Loja"), &Aberta.parcelas.creditoLoja);
        } else if (porDescricao(QStringLiteral("Cashback"))) {
            porNome(QStringLiteral("Cashback"), nullptr);
        }
        linhas.push_back(l);
    }
    if (linhas.empty())
        return false;

    for (const TLinhaParcela &l : linhas) {
        // One overdue instalment refuses the whole import. The comparison is strict, so one due
        // today passes and one due yesterday does not. A line with an invalid date is not checked.
        if (l.lista && l.vencimento.isValid() && l.vencimento < hoje) {
            aviso(QStringLiteral(
                      "Há parcelas com vencimento menor que hoje.\r\nAs parcelas não serão importadas do ") +
                  sDoc + QLatin1Char('.'));
            return false;
        }
    }

    std::vector<TPagamentoAberto> &pagamentos = Aberta.pagamentos;
    // The row of the form, else a new row of the document at the end.
    const auto linhaDaForma = [&](int forma) -> TPagamentoAberto * {
        // The pointer refers to an element of the vector, and an insertion can move the elements.
        // It is therefore good only until the next new row, which is why each lookup below is made
        // just before its use.
        const int i = PagamentoDaForma(pagamentos, forma);
        return i < 0 ? nullptr : &pagamentos[size_t(i)];
    };
    const auto novaLinha = [&]() -> TPagamentoAberto & {
        // The sequence continues from the rows present: with two payments the new one is number 3.
        // The origin joins the type and the id, so order 15 gives "DAV15".
        TPagamentoAberto linha;
        linha.sequencia = Currency(int(pagamentos.size()) + 1);
        linha.origem = sDoc + QString::number(iid_doc);
        return pagamentos[size_t(InserePagamento(pagamentos, linha))];
    };
    const auto dadosDaForma = [&](int forma, QString &descricao, QString &nfce) {
        for (const TFormaAtivaNFCe &f : formas)
            if (f.id == forma) {
                descricao = f.descricao;
                nfce = f.idNfce;
            }
    };
    const auto ativa = [&](int forma) {
        return formaAtiva(formas, [&](const TFormaAtivaNFCe &f) { return f.id == forma; }) >= 0;
    };

    int numero = 0;
    // Minus two equals neither a form nor the unmapped value -1, so the first line always starts a
    // group.
    int formaAnterior = -2;
    Currency entrada;
    for (const TLinhaParcela &l : linhas) {
        if (l.forma < 0 || !ativa(l.forma)) {
            aviso(QStringLiteral("A forma de pagamento ") + l.descricao + QStringLiteral(" informada no ") +
                  sDoc + QStringLiteral(" não foi encontrada ou está inativa."));
            return false;
        }
        // A change of form starts a group: the numbering restarts at 1 and the down payment is
        // forgotten, so it is not subtracted from the next form.
        const bool mudou = l.forma != formaAnterior;
        numero = mudou ? 1 : numero + 1;
        if (mudou)
            entrada = Currency();
        // Only the first line of a group can be the down payment; later lines with the same mark
        // count as ordinary instalments.
        const bool ehEntrada = l.entrada && mudou;
        if (ehEntrada) {
            if (!ativa(1)) {
                aviso(QStringLiteral(
                    "A forma de pagamento Dinheiro para lançar o valor da entrada não foi encontrada ou "
                    "está inativa."));
                return false;
            }
            TPagamentoAberto *dinheiro = linhaDaForma(1);
            if (!dinheiro) {
                QString descricao, nfce;
                dadosDaForma(1, descricao, nfce);
                dinheiro = &novaLinha();
                dinheiro->idForma = 1;
                dinheiro->descricao = descricao;
                dinheiro->codigoFiscal = nfce;
            }
            // Added to the cash row instead of replacing its value, so cash that is already there,
            // or another group's down payment, is kept.
            dinheiro->valor += l.valor;
            entrada = l.valor;
        }
        const bool cartao = l.forma == 3 || l.forma == 4;
        const bool completo =
            cartao && !l.numAut.isEmpty() && !l.bandeira.isEmpty() && !l.administradora.isEmpty();
        // A card without its authorisation, brand or administrator goes on a row of form 0, and
        // its plan name is kept in FParcela_FormaCartao_DAV. With all three present it gets its
        // real form.
        const int formaLinha = cartao && !completo ? 0 : l.forma;
        TPagamentoAberto *pg = linhaDaForma(formaLinha);
        if (!pg) {
            pg = &novaLinha();
            if (cartao) {
                pg->descricao = l.descricao;
                pg->codigoFiscal.clear();
                pg->numeroPagamentoCartao = QString::number(formas.size());
                pg->idForma = formaLinha;
            } else {
                QString descricao, nfce;
                dadosDaForma(l.forma, descricao, nfce);
                pg->idForma = l.forma;
                pg->descricao = descricao;
                pg->codigoFiscal = nfce;
            }
        }
        if (completo) {
            pg->idForma = l.forma;
            TCartaoPagamentoVendaPdv &dados = pg->Cartao();
            dados.numeroAutorizacao = l.numAut;
            dados.bandeira = l.bandeira;
            dados.administradora = l.administradora;
            pg->idPortador = l.idPortador;
        } else if (cartao) {
            FParcela_FormaCartao_DAV = l.descrParcela;
        }
        // The value is assigned, not added, because each line of a payment carries the payment's
        // total. For a payment of 300.00 with 100.00 down, cash receives 100.00 and this row is
        // set to 200.00 on every line of the group.
        pg->valor = (l.idFmanfce > 0 ? l.vlrPagto : vlr_pago) - entrada;
        if (l.lista) {
            // The list is emptied at the first line of a group, so instalments it held before are
            // replaced and not mixed with the imported ones.
            if (mudou)
                l.lista->clear();
            if (!ehEntrada)
                Add_Parcela(*l.lista, QString::number(entrada > Currency() ? numero - 1 : numero),
                            l.vencimento, l.valor, l.idParcela, l.idPortador, l.idConta);
        }
        formaAnterior = l.forma;
    }
    return true;
}

} // namespace tavil::pos
