/*
 * Moves card and PIX transactions between the terminal's answer, the TDadosTEF record and the
 * dataset rows. An answer from TEF or a POS becomes a record, which is kept in a list by payment
 * number and written to the payment row. Records still marked "P" are later turned into rows for
 * the TEF client. Records rebuilt from payment rows carry no operation, so MontaPagamentosTEF does
 * not pick them up.
 */
#include "backoffice/documents/sale/card/dados_tef_nfvenda.h"

#include "platform/dataset/client_dataset.h"
#include "shared/payments/pos_terminals/daxo_manager.h"
#include "shared/payments/tef/tef_processo.h"

namespace tavil::backoffice::sale_card {

using platform::dataset::ClientDataSet;

namespace {

// A null field reads as empty text, which lets callers test both with isEmpty.
QString Texto(const ClientDataSet &cds, const char *campo)
{
    const auto &f = cds.fieldByName(QLatin1String(campo));
    return f.isNull() ? QString() : f.asString();
}

// Null reads as 0, so a missing id and a zero id look the same to callers.
int Inteiro(const ClientDataSet &cds, const char *campo)
{
    const auto &f = cds.fieldByName(QLatin1String(campo));
    return f.isNull() ? 0 : int(f.asInteger());
}

// The counterpart of Texto: empty text is stored as null and reads back as empty.
void PoeTexto(ClientDataSet &cds, const char *campo, const QString &valor)
{
    auto &f = cds.fieldByName(QLatin1String(campo));
    if (valor.isEmpty())
        f.setValue(QVariant());
    else
        f.setAsString(valor);
}

// The match is exact, accents and case included, so an empty operation is not a card operation.
bool OperacaoCartao(const QString &op)
{
    return op == QStringLiteral("Crédito") || op == QStringLiteral("Débito") || op == QLatin1String("PIX");
}

} // namespace

void GuardaDadosTEF(TListaDadosTEF &lista, int n, const TDadosTEF &dados)
{
    // Without this test, n - 1 would wrap to a huge index once converted to size_t.
    if (n < 1)
        return;
    // The resize also drops later payments: storing payment 2 in a list of three leaves two.
    // Storing payment 3 in an empty list puts two default records before it.
    lista.resize(size_t(n));
    lista[size_t(n - 1)] = dados;
}

bool HaTransacoesCartao(const TListaDadosTEF &lista)
{
    // Any mark other than "N" counts, an empty one included.
    for (const TDadosTEF &d : lista)
        if (d.TEF_Confirmado != QLatin1String("N"))
            return true;
    return false;
}

TTravaPagamentos TravaPagamentosCartao(bool presencial, const TListaDadosTEF &lista, bool somenteGravada, int tag)
{
    TTravaPagamentos r;
    r.travar = presencial && HaTransacoesCartao(lista);
    // With `somenteGravada` true and tag 0, the payments can be locked while the answer is still
    // false.
    r.resultado = r.travar && (!somenteGravada || tag == 1);
    return r;
}

bool UltimoCartaoTEF(const QString &tipoTEF, int n, int total)
{
    // For three payments, "tefdial" is true only at n = 3, while "sitef" is already true at n = 1.
    return tipoTEF != QLatin1String("tefdial") || n == total;
}

TDadosTEF DadosTEFResposta(const shared::tef::TResposta_TEF &r, const QString &tipoTEF, bool ultimo,
                           const TIdsCartao &ids)
{
    TDadosTEF d;
    d.TipoTEF = tipoTEF;
    d.TEF_Confirmado = QStringLiteral("P");
    d.UltimoCartao = ultimo;
    d.Finalizacao = r.Finalizacao;
    d.TEF_Portador = r.Portador;
    d.Data = r.Data;
    d.Hora = r.Hora;
    d.ValorTot = r.ValorTot;
    d.Saque = r.TEF_Saque;
    // A zero date means no pre-dated debit, and the record keeps its null QDate.
    if (r.Dt_Debito_PreDatado.value() > 0)
        d.Dt_Debito_PreDatado = r.Dt_Debito_PreDatado.date();
    // With 0, AplicaDadosTEFPagamento leaves the plan already on the payment row.
    d.ID_Parcela = 0;
    d.Num_Parcelas = r.Num_Parcelas;
    // The PIX code is tested first, so an answer carrying it is "PIX" even with form 3.
    d.Operacao = !r.CodAut_PIX.trimmed().isEmpty() ? QStringLiteral("PIX")
                 : r.ID_FormaPag == 3             ? QStringLiteral("Crédito")
                                                  : QStringLiteral("Débito");
    d.Forma_Envio = 1;
    d.Num_Aut = r.Num_Transacao;
    d.PIX_Cod_Autorizacao = r.CodAut_PIX;
    d.ID_Bandeira = ids.bandeira;
    d.ID_Administradora = ids.administradora;
    d.ID_Portador = ids.portador;
    d.TEF_bin = r.TEF_Bin;
    d.TEF_codigo_cartao = r.TEF_CartaoCodigo;
    d.TEF_codigo_autorizacao = r.Cod_Autorizacao;
    return d;
}

TDadosTEF DadosTEFPOS(const TResultadoPOS &pos, const TIdsCartao &ids)
{
    TDadosTEF d;
    d.TipoTEF = pos.solucao;
    d.TEF_Confirmado = QStringLiteral("S");
    d.Operacao = pos.operacao == QStringLiteral("Crédito") || pos.operacao == QLatin1String("PIX")
                     ? pos.operacao
                     : QStringLiteral("Débito");
    const bool daxo = pos.solucao == QLatin1String("Daxo");
    if (daxo && pos.preDatado.isValid())
        d.Dt_Debito_PreDatado = pos.preDatado;
    // Neither 4 nor 0 is the value MontaPagamentosTEF selects, so POS payments are not sent to the
    // TEF client.
    d.Forma_Envio = daxo ? 4 : 0;
    // The number goes to one field or the other, never both; CarregaTransacoesTEF accepts either
    // when it rebuilds the list.
    if (d.Operacao == QLatin1String("PIX"))
        d.PIX_Cod_Autorizacao = pos.numAut;
    else
        d.Num_Aut = pos.numAut;
    d.POS_Serial = pos.serial;
    d.ID_Portador = pos.idPortador;
    d.ID_Parcela = pos.idParcela;
    d.ID_Bandeira = ids.bandeira;
    d.ID_Administradora = ids.administradora;
    return d;
}

void AplicaDadosTEFPagamento(ClientDataSet &p, const TDadosTEF &d)
{
    p.edit();
    p.fieldByName(QStringLiteral("FORMA_ENVIO")).setAsInteger(d.Forma_Envio);
    PoeTexto(p, "TRANSACAO_CONFIRMADA", d.TEF_Confirmado);
    // Only a plan chosen on the POS replaces the row's own. The brand and administrator ids below
    // are written even when 0.
    if (d.ID_Parcela > 0)
        p.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(d.ID_Parcela);
    PoeTexto(p, "NUM_AUT", d.Num_Aut);
    PoeTexto(p, "PIX_COD_AUTORIZACAO", d.PIX_Cod_Autorizacao);
    PoeTexto(p, "POS_SERIAL", d.POS_Serial);
    p.fieldByName(QStringLiteral("ID_BANDEIRA")).setAsInteger(d.ID_Bandeira);
    p.fieldByName(QStringLiteral("ID_ADMINISTRADORA")).setAsInteger(d.ID_Administradora);
    PoeTexto(p, "TEF_BIN", d.TEF_bin);
    PoeTexto(p, "TEF_CODIGO_CARTAO", d.TEF_codigo_cartao);
    PoeTexto(p, "TEF_CODIGO_AUTORIZACAO", d.TEF_codigo_autorizacao);
    p.fieldByName(QStringLiteral("VLR_SAQUE")).setAsCurrency(d.Saque);
    p.post();
}

TListaDadosTEF CarregaTransacoesTEF(ClientDataSet &p, bool presencial)
{
    TListaDadosTEF lista;
    if (presencial) {
        for (p.first(); !p.eof(); p.next()) {
            // Rows without either number are skipped, so a position in this list need not match
            // the payment's number.
            if (Texto(p, "NUM_AUT").isEmpty() && Texto(p, "PIX_COD_AUTORIZACAO").isEmpty())
                continue;
            TDadosTEF d;
            d.Forma_Envio = Inteiro(p, "FORMA_ENVIO");
            d.TEF_Confirmado = Texto(p, "TRANSACAO_CONFIRMADA");
            d.Num_Aut = Texto(p, "NUM_AUT");
            d.PIX_Cod_Autorizacao = Texto(p, "PIX_COD_AUTORIZACAO");
            d.POS_Serial = Texto(p, "POS_SERIAL");
            d.ID_Bandeira = Inteiro(p, "ID_BANDEIRA");
            d.ID_Parcela = Inteiro(p, "ID_PARCELA");
            d.TEF_bin = Texto(p, "TEF_BIN");
            d.TEF_codigo_cartao = Texto(p, "TEF_CODIGO_CARTAO");
            d.TEF_codigo_autorizacao = Texto(p, "TEF_CODIGO_AUTORIZACAO");
            const auto &saque = p.fieldByName(QStringLiteral("VLR_SAQUE"));
            if (!saque.isNull())
                d.Saque = saque.asCurrency();
            lista.push_back(d);
        }
    }
    // Also runs when `presencial` is false, so the dataset ends on its first row either way.
    p.first();
    return lista;
}

int MontaPagamentosTEF(const TListaDadosTEF &lista, ClientDataSet &cds)
{
    // Positions are collected before the dataset is touched, which is what leaves it alone when
    // nothing is pending. For TEF card records marked "P", "S", "P" the rows get INDICE 0 and 2
    // and the answer is 2.
    std::vector<int> pendentes;
    for (size_t i = 0; i < lista.size(); ++i) {
        const TDadosTEF &d = lista[i];
        if (d.Forma_Envio == 1 && OperacaoCartao(d.Operacao) && d.TEF_Confirmado == QLatin1String("P"))
            pendentes.push_back(int(i));
    }
    if (pendentes.empty())
        return 0;
    cds.close();
    cds.addField(QStringLiteral("INDICE"), platform::ftInteger);
    cds.addField(QStringLiteral("TEFULTIMOCARTAO"), platform::ftBoolean);
    cds.addField(QStringLiteral("TEFTIPOTEF"), platform::ftString, 50);
    cds.addField(QStringLiteral("TEFPORTADOR"), platform::ftString, 100);
    cds.addField(QStringLiteral("ID_FORMAPAG"), platform::ftInteger);
    cds.addField(QStringLiteral("ID_NFCE"), platform::ftInteger);
    cds.addField(QStringLiteral("CARTAONUMTRANSACAO"), platform::ftString, 50);
    cds.addField(QStringLiteral("CARTAOFORMA_ENVIO"), platform::ftInteger);
    cds.addField(QStringLiteral("TEFFINALIZACAO"), platform::ftString, 50);
    cds.addField(QStringLiteral("TEFVALORTOT"), platform::ftString, 20);
    cds.addField(QStringLiteral("TEFCODAUTORIZACAO"), platform::ftString, 50);
    cds.addField(QStringLiteral("TEFDATA"), platform::ftString, 20);
    cds.addField(QStringLiteral("TEFHORA"), platform::ftString, 20);
    cds.createDataSet();
    for (const int i : pendentes) {
        const TDadosTEF &d = lista[size_t(i)];
        const bool pix = d.Operacao == QLatin1String("PIX");
        cds.append();
        cds.fieldByName(QStringLiteral("INDICE")).setAsInteger(i);
        // PIX shares code 4 with debit; ID_NFCE 17 tells them apart and stays null for cards.
        cds.fieldByName(QStringLiteral("ID_FORMAPAG"))
            .setAsInteger(d.Operacao == QStringLiteral("Crédito") ? 3 : 4);
        if (pix)
            cds.fieldByName(QStringLiteral("ID_NFCE")).setAsInteger(17);
        cds.fieldByName(QStringLiteral("TEFULTIMOCARTAO")).setValue(d.UltimoCartao);
        cds.fieldByName(QStringLiteral("TEFTIPOTEF")).setAsString(d.TipoTEF);
        cds.fieldByName(QStringLiteral("TEFPORTADOR")).setAsString(d.TEF_Portador);
        cds.fieldByName(QStringLiteral("CARTAONUMTRANSACAO")).setAsString(d.Num_Aut);
        cds.fieldByName(QStringLiteral("CARTAOFORMA_ENVIO")).setAsInteger(d.Forma_Envio);
        cds.fieldByName(QStringLiteral("TEFFINALIZACAO")).setAsString(d.Finalizacao);
        cds.fieldByName(QStringLiteral("TEFVALORTOT")).setAsString(d.ValorTot);
        cds.fieldByName(QStringLiteral("TEFCODAUTORIZACAO")).setAsString(d.TEF_codigo_autorizacao);
        cds.fieldByName(QStringLiteral("TEFDATA")).setAsString(d.Data);
        cds.fieldByName(QStringLiteral("TEFHORA")).setAsString(d.Hora);
        cds.post();
    }
    cds.setIndexFieldNames(QStringLiteral("INDICE"));
    return int(pendentes.size());
}

QString MensagemTrocaFormaPIX(const TDadosTEF &d)
{
    if (d.Forma_Envio == 4)
        return shared::pos::TDaxo_Manager::Msg_TrocaFormaPIX();
    return QStringLiteral("O pagamento no ") +
           (d.Forma_Envio == 0 ? QStringLiteral("POS") : QStringLiteral("TEF")) +
           QStringLiteral(" foi feito com PIX.\r\nA forma de pagamento no sistema será alterada para PIX também.");
}

int ParcelamentoDoTEF(const TDadosTEF &d, ClientDataSet &planos)
{
    int id = d.ID_Parcela;
    // Returns before the dataset is moved; a closed plan list also falls back to the record's own
    // plan.
    if (d.Operacao == QLatin1String("PIX") || !planos.active())
        return id;
    const QString operacao = d.Operacao.toLower();
    // The first match wins, so the order of `planos` matters. For "Crédito" in 3 instalments, a
    // plan "Cartão Débito 3x" is passed over and "Cartão Crédito 3x" without down payment is
    // taken.
    for (planos.first(); !planos.eof(); planos.next()) {
        if (Inteiro(planos, "N_PARCELAS") == d.Num_Parcelas && Texto(planos, "ENTRADA") == QLatin1String("N") &&
            Texto(planos, "DESCRICAO").toLower().contains(operacao)) {
            id = Inteiro(planos, "ID_PARCELA");
            break;
        }
    }
    return id;
}

} // namespace tavil::backoffice::sale_card
