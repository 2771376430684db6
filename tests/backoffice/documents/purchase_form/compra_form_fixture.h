/*
 * Fills the test database with the records the purchase window's tests start from, partly through
 * the application's own registrations and invoice writers and partly by direct SQL. The helpers
 * work on the one connection Conexao gives, which PreparaFornecedores and GravaCompraTresItens
 * also put in shared::ConexaoPrincipal. Order matters: PreparaFornecedores runs first, as purchase
 * 50 refers to supplier 123 and carrier 34; GravaCompraTresItens then writes the purchase with the
 * products and payment form 3 that GravaVenda uses. GravaVendaDevolvida calls those last two
 * itself but does not write the suppliers.
 */
#pragma once

#include <functional>

#include <QDate>
#include <QStringList>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/suppliers/supplier_record.h"
#include "backoffice/registrations/suppliers/supplier_save.h"
#include "issuer/settings/series_nfe.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/text/documents.h"
#include "support/recording_message_hook.h"

// The suppliers, customers, purchases and own series of the purchase invoice window's tests.
namespace tavil::test::compra_form {

using items::Executa;

inline platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

// The registration's key generator giving `id` to the record's own generator and the shared one to the rest.
inline std::function<int(platform::db::Connection &, const QString &)> ChaveFixa(int id, const char *gerador)
{
    // The lambda keeps the pointer, not a copy of the name, so gerador must outlive it; the
    // callers here pass string literals. The given id comes back at each call, so the function
    // fits the save of a single record, while keys for other generators come from the shared
    // routine.
    return [id, gerador](platform::db::Connection &cx, const QString &nome) {
        return nome == QLatin1String(gerador) ? id : shared::GeraCodigoCompartilhado(cx, nome);
    };
}

// Supplier `id` saved by the supplier registration, in Curitiba at "Rua das Flores, 10", area code 41.
inline void Fornecedor(int id, const QString &nome, const QString &fantasia, const QString &cnpj,
                       const QString &fone = {}, int ramo = 0, const QString &status = QStringLiteral("A"),
                       const QString &ie = {})
{
    auto f = backoffice::NovoFornecedor(Conexao(), ramo);
    f.define(QStringLiteral("NOME"), nome);
    f.define(QStringLiteral("NOME_FANTA"), fantasia);
    f.define(QStringLiteral("CNPJ"), cnpj);
    f.define(QStringLiteral("FONE_COMER"), fone);
    f.define(QStringLiteral("STATUS"), status);
    f.define(QStringLiteral("INSC_ESTAD"), ie);
    // This city must have its row in TB_CIDADE_SIS, which PreparaFornecedores writes before the
    // first supplier.
    f.define(QStringLiteral("ID_CIDADE"), 4106902);
    f.define(QStringLiteral("END_TIPO"), QStringLiteral("Rua"));
    f.define(QStringLiteral("END_LOGRAD"), QStringLiteral("das Flores"));
    f.define(QStringLiteral("END_NUMERO"), QStringLiteral("10"));
    f.define(QStringLiteral("DDD_COMER"), QStringLiteral("41"));
    f.uf = QStringLiteral("PR");
    const auto r = backoffice::GravaFornecedor(
        f, {&Conexao(), 1, QStringLiteral("teste"), ChaveFixa(id, "GEN_TB_FORNEC_ID"), {}});
    // ASSERT ends only this helper, not the calling test; the registration's messages, joined by
    // "|", say why the record was refused.
    ASSERT_TRUE(r.gravou) << r.mensagens.join(u'|').toStdString();
}

// Customer `id`, a company of that CNPJ and IE, saved by the customer registration; one of another status
// is opened again and saved with it, as the registration makes a customer inactive.
inline void Cliente(int id, const QString &nome, const QString &cnpj, const QString &ie,
                    const QString &status = QStringLiteral("A"))
{
    auto c = backoffice::NovoCliente(Conexao(), QDate(2026, 12, 1));
    c.define(QStringLiteral("NOME"), nome);
    c.define(QStringLiteral("INSC_ESTAD"), ie);
    // The indicator is derived from the IE by the registration's own routine, so a caller that
    // changes the IE need not keep the two in step.
    c.define(QStringLiteral("IND_IE_DEST"), backoffice::IndicadorIEDestinatario(QStringLiteral("1"), ie));
    c.documento = cnpj;
    const backoffice::TContextoGravacaoCliente contexto{
        &Conexao(), 1, QStringLiteral("teste"), ChaveFixa(id, "GEN_TB_CLIENTE_ID"), {}};
    const auto r = backoffice::GravaCliente(c, contexto);
    ASSERT_TRUE(r.gravou) << r.mensagens.join(u'|').toStdString();
    // The new record's own status is compared after the first save; when it is already the wanted
    // one there is no second save.
    if (c.texto(QStringLiteral("STATUS")) == status)
        return;
    auto gravado = backoffice::CarregaCliente(Conexao(), id);
    ASSERT_TRUE(gravado);
    gravado->define(QStringLiteral("STATUS"), status);
    ASSERT_TRUE(backoffice::GravaCliente(*gravado, contexto).gravou);
}

// An own series of the store saved by the series registration (status "A" active, "I" inactive).
inline void SerieNFe(const char *serie, const char *modelo, const char *status, int proxima)
{
    issuer::TSerieNFe s;
    s.serie = QString::fromLatin1(serie);
    s.modelo = QString::fromLatin1(modelo);
    s.status = QString::fromLatin1(status);
    s.proxima = proxima;
    ASSERT_TRUE(issuer::GravaSerieNFe(Conexao(), s));
}

// Removes every customer and the rows their registration saved with them.
inline void ApagaClientes()
{
    // The tables that hang on a customer are named before TB_CLIENTE; give a new one of that kind
    // the same place.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_CLI_ADICIONAL"),
                                          QStringLiteral("TB_CLI_PF_ADICIONAIS"), QStringLiteral("TB_CLI_PF"),
                                          QStringLiteral("TB_CLI_PJ"), QStringLiteral("TB_CLIENTE")});
}

// Goes through the shared display formatter so that a stored phone has the same form as one the
// application formats.
inline QString Fone(const char *digitos)
{
    return shared::FormataTelefoneExibicao(QString::fromLatin1(digitos));
}

// 123 ALFA (with phone 1234567 and CNPJ), 7 "12 3 MATERIAIS", 3 COMERCIAL BETA, 4 BETA COMERCIAL SUL,
// 5 COMERCIAL DELTA, 8 JOSÉ DA SILVA (CPF), 34 a carrier (line 34), 9 an inactive supplier with ALFA's phone.
inline void PreparaFornecedores()
{
    TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_NFVENDA_GEN_ID")});
    ApagaClientes();
    TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_VEICULO_CLIENTE_FORNECEDOR"), QStringLiteral("TB_FOR_END_CMPL"),
         QStringLiteral("TB_FOR_ADICIONAL"), QStringLiteral("TB_FORNECEDOR")});
    // The city each supplier is given; "update or insert" lets the call be repeated on a database
    // that already has the row.
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                           "(4106902, 'Curitiba', 'PR')"));
    // Set before the first save, and left set afterwards: the global keeps pointing to the test
    // connection when the function ends.
    shared::ConexaoPrincipal = &Conexao();
    // The CNPJ and IE matter beyond this record: GravaCompraTresItens repeats the IE in its
    // context, and GravaVendaDevolvida gives the same CNPJ to its customer by default.
    Fornecedor(123, QStringLiteral("DISTRIBUIDORA ALFA LTDA"), QStringLiteral("ALFA ATACADO"),
               QStringLiteral("45.997.418/0001-53"), Fone("1234567"), 0, QStringLiteral("A"),
               QStringLiteral("9012345678"));
    Fornecedor(7, QStringLiteral("12 3 MATERIAIS"), QStringLiteral("DOZE"), QString());
    Fornecedor(3, QStringLiteral("COMERCIAL BETA"), QStringLiteral("BETA"), QString());
    Fornecedor(4, QStringLiteral("BETA COMERCIAL SUL"), QStringLiteral("SUL"), QString());
    Fornecedor(5, QStringLiteral("COMERCIAL DELTA"), QStringLiteral("DELTA"), QString());
    Fornecedor(8, QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("ZÉ"), QStringLiteral("111.444.777-35"));
    // The two 34s are different things: the first is the id, the last the ramo argument.
    // GravaCompraTresItens repeats this CNPJ for the carrier.
    Fornecedor(34, QStringLiteral("TRANSPORTES GAMA"), QStringLiteral("GAMA"),
               QStringLiteral("11.222.333/0001-81"), {}, 34);
    Fornecedor(9, QStringLiteral("ANTIGA ALFA"), QStringLiteral("ANTIGA"), QString(), Fone("1234567"), 0,
               QStringLiteral("I"));
}

// The system's payment forms the billing tests use (1 "Nenhum", 2 "A Vista", 4 "Cartão", 5 "Prazo", 8
// "Múltiplas" of use "M"), active; the recorded purchase of other tests leaves only its own form.
inline void FormasPagamentoDoSistema()
{
    // Call this after GravaCompraTresItens: that helper empties TB_FORMA_PAGTO_SIS and writes only
    // form 3, so forms added earlier would be lost.
    const QString forma = QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS, "
                                         "UTILIZACAO) values (?, ?, 'A', ?)");
    const std::pair<const char *, const char *> formas[] = {
        {"1", "Nenhum"}, {"2", "A Vista"}, {"4", "Cartão"}, {"5", "Prazo"}, {"8", "Múltiplas"}};
    for (const auto &[id, descricao] : formas)
        Executa(Conexao(), forma,
                {QString::fromLatin1(id), QString::fromUtf8(descricao),
                 QString::fromLatin1(id) == QLatin1String("8") ? QStringLiteral("M") : QStringLiteral("N")});
}

// An amount written with a decimal point ("7.2").
inline platform::Currency Dinheiro(const char *v)
{
    // The text has to be a well-formed amount, since the result of tryParse is not passed on; the
    // callers use literals.
    platform::Currency r;
    platform::Currency::tryParse(QString::fromLatin1(v), &r);
    return r;
}

// Purchase 50 of supplier 123 (number 4567, series 1, model 55, nature 7, payment form 3 "BOLETO" of use
// `uso`), recorded by the purchase window's writer with its lines 501 to 503: 1 "PARAFUSO" 2 CX (of 12) with
// ICMS 12 % on 60,00 and a lot of 24 units, 2 "FURADEIRA" with a serial, 3 "MONTAGEM" a service with an
// import declaration; carrier 34 with its vehicle (freight paid by the issuer, "0") and a producer
// reference. Its money as the payables' and cost-centre registrations keep it beside the purchase (written
// here: the writer posts it only with a chart account and an instalment plan): payables 71 and 72 of
// 100.00, one payment of 200.00, the cost centre ADMINISTRATIVO.
inline void GravaCompraTresItens(const QString &uso = QStringLiteral("N"))
{
    // Detail tables are named before the ones they belong to: what hangs on an item, then
    // TB_NFC_ITEM, then TB_NFCOMPRA, and the stock tables after the purchase. Emptying them all
    // lets a test call this helper again and get the same ids.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFC_ITEM_IMPORTACAO"),
                                          QStringLiteral("TB_NFC_ITEM_LOTE"),
                                          QStringLiteral("TB_NFC_SERIAL"),
                                          QStringLiteral("TB_NFC_CTAPAG"),
                                          QStringLiteral("TB_CONTA_PAGAR"),
                                          QStringLiteral("TB_CONTA_PORTADOR"),
                                          QStringLiteral("TB_NFCOMPRA_FMAPAGTO"),
                                          QStringLiteral("TB_FORMA_PAGTO_NFCE"),
                                          QStringLiteral("TB_FORMA_PAGTO_SIS"),
                                          QStringLiteral("TB_NFC_CENTROCUSTOS"),
                                          QStringLiteral("TB_CENTRO_CUSTOS"),
                                          QStringLiteral("TB_NFC_TRANSPORTADOR"),
                                          QStringLiteral("TB_NFC_PROD_RURAL"),
                                          QStringLiteral("TB_NFC_ITEM_ICMS"),
                                          QStringLiteral("TB_NFC_ITEM_ST"),
                                          QStringLiteral("TB_NFC_ITEM_FCP"),
                                          QStringLiteral("TB_NFC_ITEM_PIS"),
                                          QStringLiteral("TB_NFC_ITEM_COFINS"),
                                          QStringLiteral("TB_NFC_ITEM_IPI"),
                                          QStringLiteral("TB_NFC_ITEM_ISS"),
                                          QStringLiteral("TB_NFC_ITEM_OBSERV"),
                                          QStringLiteral("TB_NFC_ITEM"),
                                          QStringLiteral("TB_NFCOMPRA"),
                                          QStringLiteral("TB_EST_QTD_HISTORICO"),
                                          QStringLiteral("TB_EST_PRC_VENDA_HISTORICO"),
                                          QStringLiteral("TB_LOTE"),
                                          QStringLiteral("TB_EST_SERIAL"),
                                          QStringLiteral("TB_EST_PRODUTO"),
                                          QStringLiteral("TB_EST_IDENTIFICADOR"),
                                          QStringLiteral("TB_ESTOQUE"),
                                          QStringLiteral("TB_UNI_MEDIDA")});
    auto &c = Conexao();
    shared::ConexaoPrincipal = &c;
    // This table and TB_CFOP_SIS are not emptied above, hence the "update or insert" here and in
    // the next statement.
    Executa(
        c, QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values "
                          "(7, 'COMPRA PARA REVENDA', '1102', 'A')"));
    Executa(c,
            QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1102', 'S', "
                           "'N') matching (CFOP)"));
    // Stock id and product id differ by 1000 (1001 and 2001); GravaVenda computes the one from the
    // other, so new products must keep the distance.
    items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
    items::InsereProduto({1002, 2002, QStringLiteral("FURADEIRA")});
    items::InsereProduto({1003, 2003, QStringLiteral("MONTAGEM")});
    // Item type 9 is what makes MONTAGEM a service when the purchase is opened; the other two
    // products keep the type InsereProduto gave them.
    Executa(c, QStringLiteral("update TB_ESTOQUE set ID_TIPOITEM = 9 where ID_ESTOQUE = 1003"));
    // With this converter 2 CX come to 24 in the stock unit, the quantity of the lot below. UN
    // gets no row here; its lines carry converter 1 themselves.
    Executa(c,
            QStringLiteral("insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX', 1, 12)"));
    // The same uso goes into the writer's context further down; "M" makes the opening load the
    // payables per payment.
    Executa(
        c,
        QStringLiteral("insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS, UTILIZACAO) values "
                       "('3', 'BOLETO', 'A', ?)"),
        {uso});
    // the writer's keys: purchase 50, its lines from 501, the lot and the serial 1
    for (const auto &[gerador, anterior] :
         {std::pair{"GEN_TB_NFCOMPRA_ID", 49}, std::pair{"GEN_TB_NFC_ITEM_ID", 500},
          std::pair{"GEN_TB_LOTE_ID", 0}, std::pair{"GEN_TB_EST_SERIAL_ID", 0}})
        Executa(
            c, QStringLiteral("alter sequence %1 restart with %2").arg(QLatin1String(gerador)).arg(anterior));

    const auto m = Dinheiro;
    backoffice::purchase::TDadosNFCompra d(c);
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    // NovaNota leaves a header row in place, so it is edited and not appended.
    cab.edit();
    // The explicit return type keeps the reference; without it the lambda would deduce a Field by
    // value.
    const auto h = [&](const char *n) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(n));
    };
    h("NF_NUMERO").setAsInteger(4567);
    h("NF_SERIE").setAsString(QStringLiteral("1"));
    h("NF_MODELO").setAsString(QStringLiteral("55"));
    h("ID_FORNEC").setAsInteger(123);
    h("ID_NATOPE").setAsInteger(7);
    h("ID_FMAPGTO").setAsInteger(3);
    // A null QTime with a valid date gives midnight in QDateTime, so only the day counts; the hour
    // of entry has its own field.
    h("DT_EMISSAO").setValue(QDateTime(QDate(2026, 12, 1), QTime()));
    h("DT_ENTRADA").setValue(QDateTime(QDate(2026, 12, 2), QTime()));
    h("HR_ENTRADA").setValue(QTime(8, 15));
    h("ESPECIE").setAsString(QStringLiteral("CAIXA"));
    h("MARCA").setAsString(QStringLiteral("ALFA"));
    h("QTD_VOLUM").setAsCurrency(m("3"));
    h("IND_PRES").setAsString(QStringLiteral("2"));
    h("TIPO_FRETE").setAsString(QStringLiteral("0"));
    h("PROD_REV").setAsString(QStringLiteral("N"));
    h("IMPORTADO_XML").setAsString(QStringLiteral("N"));
    h("PLA_VEICULO").setAsString(QStringLiteral("ABC1D23"));
    h("UF_VEICULO").setAsString(QStringLiteral("SC"));
    h("PR_NF_NUMERO").setAsString(QStringLiteral("789"));
    h("PR_NF_SERIE").setAsString(QStringLiteral("2"));
    h("PR_NF_MODELO").setAsString(QStringLiteral("04"));
    h("PR_ANO_MES").setAsString(QStringLiteral("11/2026"));
    // 60 + 120 of products and 20 of services, both before discounts, make the 200 that the
    // payment and the two payables add up to below.
    h("VLR_TOTPROD").setAsCurrency(m("180"));
    h("VLR_TOTSERV").setAsCurrency(m("20"));
    h("VLR_TOTAL").setAsCurrency(m("200"));
    cab.post();
    // The window's text for the freight starts with the code given to TIPO_FRETE above; keep both
    // the same.
    d.estado.ComboBoxFrete = QStringLiteral("0 - Por conta do emitente");
    d.estado.EditCFOP = QStringLiteral("1102");
    // One line of the purchase, its amounts as text so that they are parsed into Currency without
    // passing through a floating-point number.
    struct Linha
    {
        int produto;
        const char *descricao, *unidade, *qtd, *unit, *desconto, *frete, *seguro, *despesa;
        int conversor, operacao;
        bool servico;
    };
    // Order is part of the data: the lot, the serial and the declaration below refer to these
    // lines by position, 1, 2 and 3.
    const Linha linhas[] = {{2001, "PARAFUSO", "CX", "2", "30", "5", "10", "1", "0.5", 12, 1, false},
                            {2002, "FURADEIRA", "UN", "1", "120", "0", "4.5", "2", "0", 1, 0, false},
                            {2003, "MONTAGEM", "UN", "1", "20", "1.25", "0", "0", "1", 1, 0, true}};
    for (const Linha &l : linhas) {
        // NovaLinha starts the row that the setters below fill until post(); NUM_ITEM is not among
        // them.
        d.NovaLinha();
        auto &i = d.cdsNFC_Item;
        const auto g = [&](const char *n) -> platform::dataset::Field & {
            return i.fieldByName(QString::fromLatin1(n));
        };
        const platform::Currency bruto = m(l.qtd).multiplied(m(l.unit));
        g("ID_IDENTIFICADOR").setAsInteger(l.produto);
        g("DESCRICAO").setAsString(QString::fromLatin1(l.descricao));
        g("UNI_MEDIDA").setAsString(QString::fromLatin1(l.unidade));
        g("QTD_ITEM").setAsCurrency(m(l.qtd));
        g("VLR_UNIT").setAsCurrency(m(l.unit));
        // The gross amount goes to one column only: the 60 of PARAFUSO to VLR_TOTPROD, the 20 of
        // MONTAGEM to VLR_TOTSERV.
        g(l.servico ? "VLR_TOTSERV" : "VLR_TOTPROD").setAsCurrency(bruto);
        g("VLR_DESC").setAsCurrency(m(l.desconto));
        // Net of the discount alone, 60 - 5 = 55 for the first line; freight, insurance and
        // expenses stay in their own columns.
        g("VLR_TOTAL").setAsCurrency(bruto - m(l.desconto));
        g("VLR_FRETE").setAsCurrency(m(l.frete));
        g("VLR_SEGURO").setAsCurrency(m(l.seguro));
        g("VLR_DESPESA").setAsCurrency(m(l.despesa));
        g("CONVERSOR").setAsCurrency(platform::Currency(l.conversor));
        g("OPERACAO").setAsInteger(l.operacao);
        g("CFOP").setAsString(QStringLiteral("1102"));
        g("CST").setAsString(QStringLiteral("000"));
        // Only this line gets ICMS: 12 % of a base of 60, the gross amount, is 7.20. The other
        // lines leave the fields unset, which the opening test relies on to see null.
        if (l.produto == 2001) {
            g("POR_BC_ICMS").setAsCurrency(m("100"));
            g("VLR_BC_ICMS").setAsCurrency(m("60"));
            g("POR_ICMS").setAsCurrency(m("12"));
            g("VLR_ICMS").setAsCurrency(m("7.2"));
        }
        i.post();
    }
    auto &lote = d.CDSLOTE;
    // Appending needs an open dataset, and this one may not have been created yet.
    if (!lote.active())
        backoffice::items::CriaCDSLOTE(lote);
    lote.append();
    lote.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    lote.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QStringLiteral("L-2026"));
    lote.fieldByName(QStringLiteral("DT_VALIDAD")).setValue(QDateTime(QDate(2027, 6, 30), QTime()));
    // In the stock unit: 2 boxes of 12. A change of the line's quantity or of the unit's converter
    // has to be followed here.
    lote.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(m("24"));
    lote.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(m("24"));
    // A new lot goes to the writer marked "I"; opened again, the recorded one reads "X".
    lote.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    lote.post();
    auto &serial = d.CDSNFC_SERIAL;
    serial.append();
    serial.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(2);
    serial.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(2002);
    serial.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(QStringLiteral("SN-001"));
    serial.post();
    auto &di = d.cdsDeclaracaoImportacao;
    di.append();
    // The line's number stands here because its key, 503, exists only once the writer has run.
    di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(3);
    di.fieldByName(QStringLiteral("NUM_DECL")).setAsString(QStringLiteral("DI-123"));
    di.fieldByName(QStringLiteral("LOC_DESEMB")).setAsString(QStringLiteral("PARANAGUA"));
    di.fieldByName(QStringLiteral("UF_DESEMB")).setAsString(QStringLiteral("PR"));
    di.post();
    // Carries what the writer is given beside the datasets: nature, payment form, carrier and the
    // supplier's IE. The carrier's id is set only here, while its vehicle is in the header.
    backoffice::purchase_save::TContextoGravacaoNFCompra ctx;
    ctx.gfrNatureza = QStringLiteral("N");
    ctx.textoFormaPagamento = QStringLiteral("BOLETO");
    ctx.utilizacaoFormaPagamento = uso;
    ctx.idTransportadora = 34;
    ctx.cnpjTransportadora = QStringLiteral("11.222.333/0001-81");
    ctx.ieFornecedor = QStringLiteral("9012345678");
    {
        // what the writer says ("Dados gravados com sucesso.") stays out of the test's own messages
        const auto mensagens = RecordingMessageHook::install();
        // The hook has to stay alive during Grava(), and the inner block ends its life before the
        // statements that follow.
        backoffice::purchase_save::TGravacaoNFCompra gravacao(d, c, ctx);
        ASSERT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
        // The SQL below writes 50 as a literal, so any other id would leave the payables, the
        // payment and the cost centre without their purchase.
        ASSERT_EQ(gravacao.IdNFCompra(), 50);
    }

    Executa(c,
            QStringLiteral("insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO) values (1, 'CARTEIRA')"));
    // id - 70 numbers the documents: 71 gives "4567/1", due in January, and 72 gives "4567/2", due
    // in February.
    for (int id : {71, 72})
        Executa(c,
                QStringLiteral(
                    "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAPAG, "
                    "TIP_CTAPAG, ID_PORTADOR, ID_FORNEC) values (?, ?, '2026-12-01', ?, 100, 'D', 1, "
                    "123)"),
                {id, QStringLiteral("4567/%1").arg(id - 70),
                 id == 71 ? QStringLiteral("2027-01-01") : QStringLiteral("2027-02-01")});
    Executa(
        c, QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (1, '15', "
                          "'Boleto Bancário')"));
    // One payment of 200 covers both payables; form 1 is the row just written to
    // TB_FORMA_PAGTO_NFCE.
    Executa(c,
            QStringLiteral("insert into TB_NFCOMPRA_FMAPAGTO (ID_NUMPAG, ID_NFCOMPRA, ID_FMANFCE, VLR_PAGTO) "
                           "values (1, 50, 1, 200)"));
    // These rows tie the payables to the purchase and to payment 1; with use "M" the opening lists
    // both under that payment.
    for (int id : {71, 72})
        Executa(c,
                QStringLiteral(
                    "insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG, ID_NUMPAG) values (50, ?, '1')"),
                {id});
    Executa(c,
            QStringLiteral("insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO, STATUS) values (1, '01', "
                           "'ADMINISTRATIVO', 'A')"));
    Executa(c, QStringLiteral(
                   "insert into TB_NFC_CENTROCUSTOS (ID_NFCOMPRA, ID_CC, PERCENTUAL, VALOR) values (50, "
                   "1, 100, 200)"));
}

// A line of a sale as the sale invoice window hands it to its save: the product (its stock 1000 less), CST,
// quantity, unit price and discount, the ICMS base, rate and value, the freight, insurance and expenses it
// shares, the ST withheld before (base and value, at 18 %), the FCP of the ST (base, rate and value).
struct LinhaVenda
{
    // The members up to the discount have no default and must be given; the rest are "0", so a
    // line without taxes or shared charges can leave them out. The struct holds pointers, not
    // copies, so the text must live until GravaVenda returns, as literals do.
    int produto;
    const char *cst, *qtd, *unit, *desconto;
    const char *base = "0", *aliquota = "0", *icms = "0";
    const char *frete = "0", *seguro = "0", *despesa = "0";
    const char *baseST = "0", *st = "0";
    const char *baseFcpST = "0", *porFcpST = "0", *fcpST = "0";
};

// A lot a sale's line sold from: the line's number, the lot and the quantity.
struct LoteVenda
{
    // lote is the lot's key, stored in ID_LOTE, not the text of its NUM_LOTE.
    int numItem, lote;
    const char *qtd;
};

// Sale `numero` of series `serie` (model 55) under the nature `natureza` (CFOP 5102, nothing billed) to
// `cliente`, payment form 3, issued on `emissao`, as the sale invoice's "&Finalizar" writes it; the series
// is registered at that number. Its id back (0 when the save failed).
inline int GravaVenda(const char *serie, int numero, int natureza, int cliente, const QDate &emissao,
                      std::initializer_list<LinhaVenda> linhas, std::initializer_list<LoteVenda> lotes = {})
{
    const auto m = Dinheiro;
    auto &c = Conexao();
    Executa(c,
            QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', "
                           "'N') matching (CFOP)"));
    SerieNFe(serie, "55", "A", numero);
    backoffice::sale::TDadosNFVenda d;
    d.NovaNota();
    auto &cab = d.CDSNFVENDA;
    cab.edit();
    const auto h = [&](const char *n) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(n));
    };
    // A default Currency is zero, which the sums start from and the comparisons further down rely
    // on.
    platform::Currency bruto, desconto, frete, seguro, despesa, st;
    // The header is posted before the lines exist, so its totals are summed from the arguments
    // first.
    for (const LinhaVenda &l : linhas) {
        bruto += m(l.qtd).multiplied(m(l.unit));
        desconto += m(l.desconto);
        frete += m(l.frete);
        seguro += m(l.seguro);
        despesa += m(l.despesa);
        st += m(l.st);
    }
    h("ID_NATOPE").setAsInteger(natureza);
    h("ID_CLIENTE").setAsInteger(cliente);
    // Form 3 is written by GravaCompraTresItens, which therefore has to run before a sale is
    // saved.
    h("ID_FMAPGTO").setAsInteger(3);
    h("DT_EMISSAO").setValue(QDateTime(emissao, QTime()));
    h("TIPO_FRETE").setAsString(QStringLiteral("9"));
    h("IND_PRES").setAsString(QStringLiteral("1 - Operação presencial"));
    h("VLR_TOTPROD").setAsCurrency(bruto);
    h("VLR_DESC").setAsCurrency(desconto);
    h("VLR_FRETE").setAsCurrency(frete);
    h("VLR_SEGURO").setAsCurrency(seguro);
    h("VLR_DESP").setAsCurrency(despesa);
    // For the two lines of GravaVendaDevolvida: 160 - 2 + 7 + 1 + 0.50 = 166.50.
    h("VLR_TOTAL").setAsCurrency(bruto - desconto + frete + seguro + despesa);
    h("NF_SERIE").setAsString(QString::fromLatin1(serie));
    h("NF_MODELO").setAsString(QStringLiteral("55"));
    cab.post();
    for (const LinhaVenda &l : linhas) {
        d.NovaLinha();
        auto &i = d.cdsNFV_Item;
        const auto g = [&](const char *n) -> platform::dataset::Field & {
            return i.fieldByName(QString::fromLatin1(n));
        };
        const platform::Currency total = m(l.qtd).multiplied(m(l.unit));
        g("ID_IDENTIFICADOR").setAsInteger(l.produto);
        // 2001 becomes 1001, which holds only for products numbered as GravaCompraTresItens
        // inserts them.
        g("ID_ESTOQUE").setAsInteger(l.produto - 1000);
        g("ID_TIPO_ITEM").setAsInteger(0);
        g("CFOP").setAsString(QStringLiteral("5102"));
        g("CST").setAsString(QString::fromLatin1(l.cst));
        g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
        g("QTD_ITEM").setAsCurrency(m(l.qtd));
        g("VLR_UNIT").setAsCurrency(m(l.unit));
        g("VLR_TOTPROD").setAsCurrency(total);
        g("VLR_DESC").setAsCurrency(m(l.desconto));
        // 40 - 2 = 38 for the first line of GravaVendaDevolvida, the same amount it gives as the
        // ICMS base.
        g("VLR_TOTAL").setAsCurrency(total - m(l.desconto));
        g("VLR_FRETE").setAsCurrency(m(l.frete));
        g("VLR_SEGURO").setAsCurrency(m(l.seguro));
        g("VLR_DESPESA").setAsCurrency(m(l.despesa));
        g("POR_BC_ICMS").setAsCurrency(m("100"));
        g("VLR_BC_ICMS").setAsCurrency(m(l.base));
        g("POR_ICMS").setAsCurrency(m(l.aliquota));
        g("VLR_ICMS").setAsCurrency(m(l.icms));
        // Without ST the three fields stay untouched instead of being set to zero.
        if (m(l.st) > platform::Currency()) {
            g("ALIQ_ST_DEST").setAsCurrency(m("18"));
            g("VLR_BC_ICMS_ST").setAsCurrency(m(l.baseST));
            g("VLR_ICMS_ST").setAsCurrency(m(l.st));
        }
        // The rate decides here, not the value: a line with an FCP-ST base but no rate gets none
        // of the three fields.
        if (m(l.porFcpST) > platform::Currency()) {
            g("VLR_BC_FCP_ST").setAsCurrency(m(l.baseFcpST));
            g("POR_FCP_ST").setAsCurrency(m(l.porFcpST));
            g("VLR_FCP_ST").setAsCurrency(m(l.fcpST));
        }
        i.post();
    }
    auto &lt = d.cdsLoteNFVenda;
    for (const LoteVenda &l : lotes) {
        lt.append();
        lt.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(l.lote);
        lt.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(l.numItem);
        lt.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(m(l.qtd));
        lt.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(m(l.qtd));
        lt.post();
    }
    d.estado.EditCFOP = QStringLiteral("5102");
    backoffice::sale_save::TContextoGravacaoNFVenda ctx;
    // The context repeats customer, series and model as the window's texts; series 4 gives "4/55".
    ctx.textoCliente = QString::number(cliente);
    ctx.textoSerieModelo = QString::fromLatin1(serie) + QStringLiteral("/55");
    ctx.serie = QString::fromLatin1(serie);
    ctx.modelo = QStringLiteral("55");
    ctx.gfrNatureza = QStringLiteral("N");
    ctx.textoFormaPagamento = QStringLiteral("BOLETO");
    ctx.descricaoFormaPagamento = QStringLiteral("BOLETO");
    ctx.idClienteCarregado = cliente;
    backoffice::sale_save::TGravacaoNFVenda gravacao(d, c, ctx);
    // EXPECT and not ASSERT, as the function returns a value: after a failed save the id is still
    // read and returned.
    EXPECT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
    return gravacao.IdNFVenda();
}

// The line of sale `venda` of product `produto` (empty when none).
inline QString LinhaDaVenda(int venda, int produto)
{
    // Meant for a product that stands on one line of the sale; were it on two, nothing here
    // settles which key is returned.
    return items::Valor(QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = ? and "
                                       "ID_IDENTIFICADOR = ?"),
                        {venda, produto})
        .toString();
}

// Sale number 321 (series 4, nature 10 "VENDA DE MERCADORIA", payment form 3, issued 10/12/2026) to customer
// 60, whose CNPJ is supplier 123's, recorded by the sale invoice's save, with two items: 2001 PARAFUSO 4 x
// 10.00 with a discount of 2.00, freight 3.00, insurance 1.00, expenses 0.50 and ICMS 12 % on 38.00; 2002
// FURADEIRA 1 x 120.00 with freight 4.00 and an FCP-ST of 1.80 (2 % of 90.00). Purchase 50 of
// GravaCompraTresItens is there too. The automatic return's parameters: nature 8 "DEVOLUCAO DE VENDA" (CFOP
// 1202), series 2, account 77. The sale's id back (0 when its save failed).
inline int GravaVendaDevolvida(const QString &cnpj = QStringLiteral("45.997.418/0001-53"))
{
    // The sales go before GravaCompraTresItens empties the products their lines refer to.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_FCP"), QStringLiteral("TB_NFV_ITEM"),
                                          QStringLiteral("TB_NFE"), QStringLiteral("TB_NFVENDA")});
    GravaCompraTresItens(); // the products
    auto &c = Conexao();
    Executa(c, QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) "
                              "values (8, 'DEVOLUCAO DE VENDA', '1202', 'A')"));
    Executa(c,
            QStringLiteral("update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
                           "values (10, 'VENDA DE MERCADORIA', '5102', 'A', 'N')"));
    items::Parametro(QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"), QStringLiteral("8"));
    items::Parametro(QStringLiteral("DEVOL_AUTO_VENDA_SERIE"), QStringLiteral("2"));
    items::Parametro(QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("77"));
    // Customer 60 is written by SQL and not by Cliente(), so only its name and status are set here
    // and the CNPJ may be missing.
    Executa(c, QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (60, "
                              "'CLIENTE DEVOLUCAO', 'A')"));
    // An empty argument becomes a null QVariant, for a customer recorded without a CNPJ.
    Executa(c, QStringLiteral("update or insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (60, ?)"),
            {cnpj.isEmpty() ? QVariant() : QVariant(cnpj)});
    // 4 x 10 - 2 = 38, and 12 % of it is 4.56.
    LinhaVenda parafuso{2001, "000", "4", "10", "2", "38", "12", "4.56"};
    parafuso.frete = "3";
    parafuso.seguro = "1";
    parafuso.despesa = "0.5";
    // 2 % of 90 is 1.80. The ST itself stays at its default of zero, so GravaVenda writes the
    // FCP-ST fields for this line but not the ST ones.
    LinhaVenda furadeira{2002, "000", "1", "120", "0"};
    furadeira.frete = "4";
    furadeira.baseFcpST = "90";
    furadeira.porFcpST = "2";
    furadeira.fcpST = "1.8";
    return GravaVenda("4", 321, 10, 60, QDate(2026, 12, 10), {parafuso, furadeira});
}

} // namespace tavil::test::compra_form
