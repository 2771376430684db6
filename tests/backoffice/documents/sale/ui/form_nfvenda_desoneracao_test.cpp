// A sale to a public body with its ICMS relieved, typed in the sale invoice window: the exempt line (CST
// 040) takes the relief reason of a sale to a public body on the item editor's tab "Desoneração", the
// invoice computes the relieved ICMS at the nature's rate and shows it, "Nota de Empenho" appears and takes
// the buyer's commitment note, order and contract, "&Finalizar" records the line's relief and its reason,
// and the NF-e sent from the NF-e dialog is authorised by the tax-authority stand-in carrying the relief,
// its reason, the relief taken off the total and the purchase group.
#include "backoffice/documents/sale/ui/documentos_fixture.h"

using namespace tavil::test::finalidades;

TEST_F(DocumentosNFe, VendaAOrgaoPublicoComIcmsDesoneradoAutorizada)
{
    auto &c = test::TestDatabase::instance().connection();
    // The store's 18 % rate for the sale nature, whose rate the exempt line's relief is taken at.
    GravaTaxa("D18", "100", {{"SP", 18}, {"MG", 12}});
    const QVariant ctiAntes = Valor(QStringLiteral("select ID_CTI from TB_NAT_OPERACAO where ID_NATOPE = 1"));
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = 'D18' where ID_NATOPE = 1"));
    // A state's health department: a public body with no state registration.
    test::nfvenda::Cliente(18, QStringLiteral("SECRETARIA ESTADUAL DA SAUDE"), 3550308,
                           QStringLiteral("46.374.000/0001-52"));
    Executa(
        c, QStringLiteral("update TB_CLI_PJ set INSC_ESTAD = null, IND_IE_DEST = '9' where ID_CLIENTE = 18"));
    DadosDaLojaParaNFe(QStringLiteral("18"));

    auto f = Abre();
    Natureza(*f, QStringLiteral("5102"));
    Cliente(*f, QStringLiteral("secretaria"));
    EXPECT_TRUE(f->referencias->bNotaEmpenho->isHidden()) << "no line yet";
    // 5 x 6,00 of milk, exempt, sold to a public body (relief reason 8), and a coffee taxed as usual
    TLinhaEditor leite{QStringLiteral("lei"), QStringLiteral("5")};
    leite.motivoDesoneracao = 8;
    Adiciona(*f, {leite, {QStringLiteral("caf"), QStringLiteral("1")}});
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    ASSERT_TRUE(f->dados.cdsNFV_Item.locate(QStringLiteral("ID_IDENTIFICADOR"), 603));
    const auto linha = [&f](const char *campo) {
        return f->dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asString();
    };
    EXPECT_EQ(linha("CST"), QStringLiteral("040"));
    EXPECT_EQ(linha("ID_MOTIVO_DESO"), QStringLiteral("8"));
    // 18 % of 30,00, no ICMS charged
    EXPECT_EQ(f->dados.cdsNFV_Item.fieldByName(QStringLiteral("VLR_ICM_DESO")).asCurrency(),
              platform::Currency::fromRaw(54000));
    EXPECT_EQ(f->totais->mskedtICMSDesonerado->text(), QStringLiteral("5,40"));

    // "Nota de Empenho" shows for the line sold to a public body and takes the buyer's three texts.
    ASSERT_FALSE(f->referencias->bNotaEmpenho->isHidden());
    resposta = [](QDialog &d) {
        auto *n = qobject_cast<TfmCompraNotaEmpenho *>(&d);
        if (!n)
            return int(QDialog::Rejected);
        n->edtNotaEmpenho->setText(QStringLiteral("2027NE000145"));
        n->edtPedido->setText(QStringLiteral("PEDIDO 88/2027"));
        n->edtContrato->setText(QStringLiteral("CONTRATO 12/2026"));
        return int(QDialog::Accepted);
    };
    f->referencias->bNotaEmpenho->click();
    resposta = nullptr;
    AVista(*f);

    const TEmitida n = Emite(*f);
    Executa(c, QStringLiteral("update TB_NAT_OPERACAO set ID_CTI = ? where ID_NATOPE = 1"), {ctiAntes});
    Executa(c, QStringLiteral("delete from TB_TAXA_UF where ID_CTI = 'D18'"));
    ASSERT_FALSE(n.xml.isEmpty()) << Mensagens().toStdString() << "\n" << recusa.toStdString();

    // The recorded milk keeps the relief and its reason, the coffee neither; the header the three texts.
    EXPECT_EQ(Valor(QStringLiteral("select list(ID_IDENTIFICADOR || ':' || coalesce(cast(VLR_ICM_DESO * 100 "
                                   "as integer), -1) || ':' || coalesce(ID_MOTIVO_DESO, -1)) from "
                                   "(select * from TB_NFV_ITEM where ID_NFVENDA = %1 order by "
                                   "ID_IDENTIFICADOR)")
                        .arg(n.id))
                  .toString(),
              QStringLiteral("600:-1:-1,603:540:8"));
    EXPECT_EQ(Valor(QStringLiteral("select NOTA_EMPENHO_COMPRA || '|' || PEDIDO_COMPRA || '|' || "
                                   "CONTRATO_COMPRA from TB_NFVENDA where ID_NFVENDA = %1")
                        .arg(n.id))
                  .toString(),
              QStringLiteral("2027NE000145|PEDIDO 88/2027|CONTRATO 12/2026"));

    for (const QString &t :
         {QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>5.40</vICMSDeson>"
                         "<motDesICMS>8</motDesICMS><indDeduzDeson>1</indDeduzDeson></ICMS40>"),
          QStringLiteral("<vICMSDeson>5.40</vICMSDeson>"), QStringLiteral("<vProd>40.00</vProd>"),
          QStringLiteral("<vNF>34.60</vNF>"), QStringLiteral("<CNPJ>46374000000152</CNPJ>"),
          QStringLiteral("<indIEDest>9</indIEDest>"),
          QStringLiteral("<compra><xNEmp>2027NE000145</xNEmp><xPed>PEDIDO 88/2027</xPed>"
                         "<xCont>CONTRATO 12/2026</xCont></compra>")})
        EXPECT_TRUE(n.xml.contains(t)) << t.toStdString() << "\n" << n.xml.toStdString();
}
