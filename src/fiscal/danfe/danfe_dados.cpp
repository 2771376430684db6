#include "fiscal/danfe/danfe_dados.h"

#include <QFile>
#include <QFileInfo>

#include "fiscal/danfe/nfe_danfe_class.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/enums/state_codes.h"
#include "fiscal/enums/tax_codes.h"
#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "platform/core/format.h"

namespace tavil::fiscal {

using T = TTipoCampoDanfe;

// --- TDanfeDataSet ----------------------------------------------------------------------------------

void TDanfeDataSet::DefineCampos(std::vector<TCampoDanfe> campos)
{
    m_campos = std::move(campos);
    m_linhas.clear();
}

void TDanfeDataSet::Append()
{
    m_linhas.emplace_back(QVariantList(int(m_campos.size())));
}

void TDanfeDataSet::Set(const QString &campo, const QVariant &valor)
{
    const int i = fieldIndex(campo);
    if (i < 0)
        throw std::invalid_argument(("Campo inexistente em " + m_nome + ": " + campo).toStdString());
    if (m_linhas.empty())
        Append();
    const TCampoDanfe &def = m_campos[std::size_t(i)];
    QVariant v = valor;
    if (def.tipo == T::Texto && def.tamanho > 0 && v.isValid()) {
        QString texto = v.toString();
        if (texto.size() > def.tamanho)
            texto.truncate(def.tamanho);
        v = texto;
    }
    m_linhas.back()[i] = v;
}

QVariant TDanfeDataSet::Get(int linha, const QString &campo) const
{
    const int i = fieldIndex(campo);
    if (i < 0 || linha < 0 || linha >= rowCount())
        return {};
    return m_linhas[std::size_t(linha)][i];
}

QStringList TDanfeDataSet::fieldNames() const
{
    QStringList r;
    for (const auto &c : m_campos)
        r << c.nome;
    return r;
}

QVariant TDanfeDataSet::value(int row, int field) const
{
    return m_linhas.at(std::size_t(row)).at(field);
}

QString TDanfeDataSet::Dump() const
{
    QString r = QStringLiteral("[") + m_nome + QStringLiteral("] ") + QString::number(rowCount()) +
                QStringLiteral(" linha(s)\n");
    for (int l = 0; l < rowCount(); ++l) {
        for (std::size_t c = 0; c < m_campos.size(); ++c) {
            const QVariant &v = m_linhas[std::size_t(l)][int(c)];
            QString texto;
            if (!v.isValid())
                texto = QStringLiteral("<nulo>");
            else if (v.typeId() == QMetaType::QByteArray)
                texto = QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
            else if (v.typeId() == QMetaType::Double)
                texto = QString::number(v.toDouble(), 'f', 4);
            else if (v.typeId() == QMetaType::QDateTime)
                texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            else
                texto = v.toString();
            texto.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            r += QStringLiteral("  %1.%2=%3\n").arg(l).arg(m_campos[c].nome, texto);
        }
    }
    return r;
}

// --- field lists --------------------------------------------------------------------------------------

namespace {

std::vector<TCampoDanfe> textos(std::initializer_list<std::pair<const char *, int>> lista)
{
    std::vector<TCampoDanfe> r;
    for (const auto &[n, t] : lista)
        r.push_back({QString::fromLatin1(n), T::Texto, t});
    return r;
}

std::vector<TCampoDanfe> floats(std::initializer_list<const char *> lista)
{
    std::vector<TCampoDanfe> r;
    for (const char *n : lista)
        r.push_back({QString::fromLatin1(n), T::Float, 0});
    return r;
}

std::vector<TCampoDanfe> camposLocal()
{
    return textos({{"CNPJ", 18},
                   {"XLgr", 60},
                   {"Nro", 60},
                   {"XCpl", 60},
                   {"XBairro", 60},
                   {"CMun", 7},
                   {"XMun", 60},
                   {"UF", 2},
                   {"XNome", 60},
                   {"CEP", 9},
                   {"CPais", 4},
                   {"XPais", 60},
                   {"Fone", 17},
                   {"IE", 15}});
}

std::vector<TCampoDanfe> camposDataSet(const QString &nome)
{
    if (nome == QLatin1String("Identificacao"))
        return {{"Id", T::Texto, 44},
                {"Versao", T::Float, 0},
                {"Chave", T::Texto, 60},
                {"cUF", T::Texto, 2},
                {"cNF", T::Texto, 9},
                {"NatOp", T::Texto, 60},
                {"IndPag", T::Texto, 1},
                {"Mod_", T::Texto, 2},
                {"Serie", T::Texto, 3},
                {"NNF", T::Texto, 11},
                {"DEmi", T::Texto, 19},
                {"DSaiEnt", T::Texto, 10},
                {"TpNF", T::Texto, 1},
                {"CMunFG", T::Texto, 7},
                {"TpImp", T::Texto, 1},
                {"TpEmis", T::Texto, 1},
                {"CDV", T::Texto, 1},
                {"TpAmb", T::Texto, 1},
                {"FinNFe", T::Texto, 1},
                {"ProcEmi", T::Texto, 1},
                {"VerProc", T::Texto, 6},
                {"HoraSaida", T::Texto, 10},
                {"MensagemFiscal", T::Texto, 200},
                {"URL", T::Texto, 1000},
                {"xPed", T::Texto, 20}};
    if (nome == QLatin1String("Emitente"))
        return textos({{"CNPJ", 18},  {"XNome", 60}, {"XFant", 60},     {"XLgr", 60},
                       {"Nro", 60},   {"XCpl", 60},  {"XBairro", 60},   {"CMun", 7},
                       {"XMun", 60},  {"UF", 2},     {"CEP", 9},        {"CPais", 4},
                       {"XPais", 60}, {"Fone", 17},  {"IE", 15},        {"IM", 15},
                       {"IEST", 15},  {"CRT", 1},    {"DESCR_CST", 30}, {"DADOS_ENDERECO", 1000}});
    if (nome == QLatin1String("Destinatario"))
        return textos({{"CNPJCPF", 20},
                       {"XNome", 60},
                       {"XLgr", 60},
                       {"Nro", 60},
                       {"XCpl", 60},
                       {"XBairro", 60},
                       {"CMun", 7},
                       {"XMun", 60},
                       {"UF", 2},
                       {"CEP", 9},
                       {"CPais", 4},
                       {"XPais", 60},
                       {"Fone", 17},
                       {"IE", 18},
                       {"Consumidor", 400}});
    if (nome == QLatin1String("DadosProdutos"))
        return {{"CProd", T::Texto, 60},
                {"cEAN", T::Texto, 60},
                {"XProd", T::Texto, 120},
                {"infAdProd", T::Texto, 1000},
                {"NCM", T::Texto, 9},
                {"EXTIPI", T::Texto, 8},
                {"genero", T::Texto, 8},
                {"CFOP", T::Texto, 4},
                {"UCom", T::Texto, 6},
                {"QCom", T::Float, 0},
                {"VUnCom", T::Float, 0},
                {"VProd", T::Texto, 18},
                {"cEANTrib", T::Texto, 60},
                {"UTrib", T::Texto, 6},
                {"QTrib", T::Float, 0},
                {"vUnTrib", T::Float, 0},
                {"vFrete", T::Texto, 18},
                {"vOutro", T::Texto, 18},
                {"vSeg", T::Texto, 18},
                {"vDesc", T::Texto, 18},
                {"ORIGEM", T::Texto, 1},
                {"CST", T::Texto, 3},
                {"vBC", T::Texto, 18},
                {"pICMS", T::Texto, 18},
                {"vICMS", T::Texto, 18},
                {"vIPI", T::Texto, 18},
                {"vIPIDevol", T::Texto, 18},
                {"pIPI", T::Texto, 18},
                {"VTotTrib", T::Texto, 18},
                {"ChaveNFe", T::Texto, 50},
                {"vISSQN", T::Texto, 18},
                {"vBcISSQN", T::Texto, 18},
                {"vBcST", T::Texto, 18},
                {"pMVAST", T::Texto, 18},
                {"pICMSST", T::Texto, 18},
                {"vICMSST", T::Texto, 18},
                {"DescricaoProduto", T::Texto, 10000},
                {"Unidade", T::Texto, 14},
                {"Quantidade", T::Texto, 50},
                {"ValorUnitario", T::Texto, 50},
                {"ValorLiquido", T::Texto, 18},
                {"ValorAcrescimos", T::Texto, 18},
                {"ValorDescontos", T::Texto, 18},
                {"xPed", T::Texto, 15},
                {"nItemPed", T::Inteiro, 0}};
    if (nome == QLatin1String("Parametros"))
        return {{"poscanhoto", T::Texto, 1},
                {"ResumoCanhoto", T::Texto, 200},
                {"Mensagem0", T::Texto, 60},
                {"Imagem", T::Texto, 256},
                {"Sistema", T::Texto, 300},
                {"Usuario", T::Texto, 60},
                {"Site", T::Texto, 60},
                {"Email", T::Texto, 60},
                {"Desconto", T::Texto, 60},
                {"TotalLiquido", T::Texto, 60},
                {"ChaveAcesso_Descricao", T::Texto, 90},
                {"Contingencia_ID", T::Texto, 36},
                {"Contingencia_Descricao", T::Texto, 60},
                {"Contingencia_Valor", T::Texto, 60},
                {"LinhasPorPagina", T::Inteiro, 0},
                {"LogoExpandido", T::Texto, 1},
                {"DESCR_CST", T::Texto, 30},
                {"ConsultaAutenticidade", T::Texto, 300},
                {"sDisplayFormat", T::Texto, 25},
                {"iFormato", T::Inteiro, 0},
                {"Casas_qCom", T::Inteiro, 0},
                {"Casas_vUnCom", T::Inteiro, 0},
                {"Mask_qCom", T::Texto, 30},
                {"Mask_vUnCom", T::Texto, 30},
                {"LogoCarregado", T::Blob, 0},
                {"QrCodeCarregado", T::Imagem, 1000},
                {"QrCodeLateral", T::Texto, 1},
                {"ImprimeEm1Linha", T::Texto, 1},
                {"ImprimeEmDuasLinhas", T::Texto, 1},
                {"DescricaoViaEstabelec", T::Texto, 30},
                {"QtdeItens", T::Inteiro, 0},
                {"ExpandirDadosAdicionaisAuto", T::Texto, 1},
                {"ImprimeDescAcrescItem", T::Inteiro, 0},
                {"nProt", T::Texto, 30},
                {"dhRecbto", T::DataHora, 0},
                {"poscanhotolayout", T::Texto, 1},
                {"ExibeICMSDesoneradoComoDesconto", T::Booleano, 0}};
    if (nome == QLatin1String("Duplicatas"))
        return {{"NDup", T::Texto, 60},
                {"DVenc", T::Texto, 10},
                {"VDup", T::Float, 0},
                {"ChaveNFe", T::Texto, 50}};
    if (nome == QLatin1String("CalculoImposto")) {
        auto r = floats({"VBC", "VICMS", "VBCST", "VST", "VProd", "VFrete", "VSeg", "VDesc", "vICMSDeson",
                         "VII", "VIPI", "VPIS", "VCOFINS", "VOutro", "VNF", "VTotTrib", "VTribPerc"});
        r.push_back({QStringLiteral("VTribFonte"), T::Texto, 100});
        for (auto &c :
             floats({"vTotPago", "vTroco", "ValorApagar", "VFCP", "VFCPST", "VFCPSTRet", "VIPIDevol"}))
            r.push_back(c);
        return r;
    }
    if (nome == QLatin1String("Transportador"))
        return textos({{"ModFrete", 20},
                       {"CNPJCPF", 18},
                       {"XNome", 60},
                       {"IE", 15},
                       {"XEnder", 60},
                       {"XMun", 60},
                       {"UF", 2}});
    if (nome == QLatin1String("Veiculo"))
        return textos({{"PLACA", 8}, {"UF", 2}, {"RNTC", 20}});
    if (nome == QLatin1String("Volumes"))
        return {{"QVol", T::Float, 0},  {"Esp", T::Texto, 60},  {"Marca", T::Texto, 60},
                {"NVol", T::Texto, 60}, {"PesoL", T::Float, 0}, {"PesoB", T::Float, 0}};
    if (nome == QLatin1String("ISSQN"))
        return floats({"vSERV", "vBC", "vISS", "vDescIncond", "vISSRet"});
    if (nome == QLatin1String("Fatura"))
        return {{"iForma", T::Inteiro, 0}, {"Pagamento", T::Texto, 20}, {"nFat", T::Texto, 60},
                {"vOrig", T::Float, 0},    {"vDesc", T::Float, 0},      {"vLiq", T::Float, 0}};
    if (nome == QLatin1String("LocalRetirada") || nome == QLatin1String("LocalEntrega"))
        return camposLocal();
    if (nome == QLatin1String("InformacoesAdicionais"))
        return {{"OBS", T::Texto, 6900}, {"LinhasOBS", T::Inteiro, 0}, {"MensagemSEFAZ", T::Texto, 200}};
    if (nome == QLatin1String("Pagamento"))
        return {{"tPag", T::Texto, 50}, {"vPag", T::Float, 0},   {"vTroco", T::Float, 0},
                {"CNPJ", T::Texto, 50}, {"tBand", T::Texto, 50}, {"cAut", T::Texto, 20}};
    return {}; // Eventos and Inutilizacao: defined at each filling
}

std::vector<TCampoDanfe> camposEventos()
{
    return {{"DescricaoTipoEvento", T::Texto, 150},
            {"Modelo", T::Texto, 2},
            {"Serie", T::Texto, 3},
            {"Numero", T::Texto, 9},
            {"MesAno", T::Texto, 5},
            {"Barras", T::Texto, 44},
            {"ChaveAcesso", T::Texto, 60},
            {"cOrgao", T::Inteiro, 0},
            {"tpAmb", T::Texto, 100},
            {"dhEvento", T::DataHora, 0},
            {"TipoEvento", T::Texto, 6},
            {"DescEvento", T::Texto, 100},
            {"nSeqEvento", T::Inteiro, 0},
            {"versaoEvento", T::Texto, 10},
            {"cStat", T::Inteiro, 0},
            {"xMotivo", T::Texto, 100},
            {"nProt", T::Texto, 20},
            {"dhRegEvento", T::DataHora, 0},
            {"xJust", T::Blob, 0},
            {"xCondUso", T::Blob, 0},
            {"xCorrecao", T::Blob, 0}};
}

std::vector<TCampoDanfe> camposInutilizacao()
{
    return {{"ID", T::Texto, 44},        {"CNPJ", T::Texto, 20},    {"nProt", T::Texto, 20},
            {"Modelo", T::Inteiro, 0},   {"Serie", T::Inteiro, 0},  {"Ano", T::Inteiro, 0},
            {"nNFIni", T::Inteiro, 0},   {"nNFFin", T::Inteiro, 0}, {"xJust", T::Texto, 50},
            {"versao", T::Texto, 20},    {"TpAmb", T::Texto, 32},   {"verAplic", T::Texto, 20},
            {"cStat", T::Inteiro, 0},    {"xMotivo", T::Texto, 50}, {"cUF", T::Texto, 2},
            {"dhRecbto", T::DataHora, 0}};
}

QString dinheiro(Currency v)
{
    return DinheiroDANFE(v.toDouble());
}

QVariant dataHora(platform::TDateTime v)
{
    if (v.isZero())
        return QVariant();
    return v.toDateTime();
}

bool cancelada(int cStat)
{
    return cStat == 101 || cStat == 151 || cStat == 155;
}

bool denegada(int cStat)
{
    return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303;
}

QString textoAmbiente(TfscTipoAmbiente a)
{
    return a == TfscTipoAmbiente::taProducao ? QStringLiteral("PRODUÇÃO")
                                             : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

} // namespace

// --- module -------------------------------------------------------------------------------------------

const QStringList &TFscNFeFRClass::NomesDataSets()
{
    static const QStringList nomes = {
        QStringLiteral("Identificacao"),  QStringLiteral("Emitente"),
        QStringLiteral("Destinatario"),   QStringLiteral("DadosProdutos"),
        QStringLiteral("CalculoImposto"), QStringLiteral("Transportador"),
        QStringLiteral("Veiculo"),        QStringLiteral("Volumes"),
        QStringLiteral("Eventos"),        QStringLiteral("ISSQN"),
        QStringLiteral("Fatura"),         QStringLiteral("LocalRetirada"),
        QStringLiteral("LocalEntrega"),   QStringLiteral("InformacoesAdicionais"),
        QStringLiteral("Pagamento"),      QStringLiteral("Parametros"),
        QStringLiteral("Duplicatas"),     QStringLiteral("Inutilizacao")};
    return nomes;
}

TFscNFeFRClass::TFscNFeFRClass(TFscNFeDANFEClass *owner) : m_owner(owner)
{
    if (!owner)
        throw EFscNFeException(QStringLiteral("AOwner deve ser do tipo TFscDFeDANFeReport"));
    for (const QString &nome : NomesDataSets()) {
        auto ds = std::make_shared<TDanfeDataSet>(nome);
        ds->DefineCampos(camposDataSet(nome));
        m_dataSets.push_back(ds);
    }
}

std::shared_ptr<TDanfeDataSet> TFscNFeFRClass::DataSetPtr(const QString &nome) const
{
    for (const auto &ds : m_dataSets) {
        if (ds->nome().compare(nome, Qt::CaseInsensitive) == 0)
            return ds;
    }
    throw std::invalid_argument(("Dataset inexistente: " + nome).toStdString());
}

TDanfeDataSet &TFscNFeFRClass::DataSet(const QString &nome) const
{
    return *DataSetPtr(nome);
}

QString TFscNFeFRClass::Dump() const
{
    QString r;
    for (const auto &ds : m_dataSets)
        r += ds->Dump();
    return r;
}

void TFscNFeFRClass::CarregaDadosNFe()
{
    CarregaDadosParametros();
    CarregaDadosIdentificacao();
    CarregaDadosEmitente();
    CarregaDadosDestinatario();
    CarregaDadosProdutos();
    CarregaDadosCalculoImposto();
    CarregaDadosTransportador();
    CarregaDadosVeiculo();
    CarregaDadosVolumes();
    CarregaDadosDuplicatas();
    CarregaDadosISSQN();
    CarregaDadosLocalRetirada();
    CarregaDadosLocalEntrega();
    CarregaDadosFatura();
    CarregaDadosPagamento();
    CarregaDadosInformacoesAdicionais();
}

QString TFscNFeFRClass::NormalizaNomeMunicipio(const QString &nome)
{
    QString r;
    for (const QChar c : nome) {
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
            u == '\'' || u == '-') {
            r += c.toUpper();
            continue;
        }
        if (u < 128)
            continue; // other punctuation is dropped
        if ((u >= 0xC0 && u <= 0xC5) || (u >= 0xE0 && u <= 0xE5))
            r += QLatin1Char('A');
        else if (u == 0xC7 || u == 0xE7)
            r += QLatin1Char('C');
        else if ((u >= 0xC8 && u <= 0xCB) || (u >= 0xE8 && u <= 0xEB))
            r += QLatin1Char('E');
        else if ((u >= 0xCC && u <= 0xCF) || (u >= 0xEC && u <= 0xEF))
            r += QLatin1Char('I');
        else if (u == 0xD1 || u == 0xF1)
            r += QLatin1Char('N');
        else if ((u >= 0xD2 && u <= 0xD6) || (u >= 0xF2 && u <= 0xF6))
            r += QLatin1Char('O');
        else if ((u >= 0xD9 && u <= 0xDC) || (u >= 0xF9 && u <= 0xFC))
            r += QLatin1Char('U');
        else if (u == 0xDD || u == 0xFD || u == 0xFF)
            r += QLatin1Char('Y');
        else
            r += QLatin1Char(' ');
    }
    return r;
}

QString TFscNFeFRClass::FormataCEP(int cep)
{
    QString d = QString::number(qAbs(cep));
    if (d.size() < 5)
        d = d.rightJustified(5, QLatin1Char('0'));
    if (d.size() == 5)
        d = d.leftJustified(8, QLatin1Char('0'));
    else
        d = d.rightJustified(8, QLatin1Char('0'));
    return d.left(5) + QLatin1Char('-') + d.mid(5, 3);
}

QString TFscNFeFRClass::FormataFone(const QString &fone)
{
    QString d = SoDigitos(fone);
    while (d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.isEmpty())
        return {};
    QString mascara;
    if (d.size() <= 8)
        mascara = QStringLiteral("****-****");
    else if (d.size() == 9)
        mascara = QStringLiteral("*****-****");
    else if (d.size() == 10)
        mascara = QStringLiteral("(**)****-****");
    else if (d.size() == 11)
        mascara = QStringLiteral("(**)*****-****");
    else
        return d;
    // Filled from the right; positions left over on the left are dropped.
    QString r;
    int i = d.size() - 1;
    for (int m = mascara.size() - 1; m >= 0; --m) {
        if (mascara[m] == QLatin1Char('*')) {
            if (i < 0)
                break;
            r.prepend(d[i--]);
        } else if (i >= 0 || !mascara.left(m).contains(QLatin1Char('*'))) {
            r.prepend(mascara[m]);
        }
    }
    return r;
}

void TFscNFeFRClass::AdicionaMensagem0(const QString &marcador)
{
    TDanfeDataSet &p = DataSet(QStringLiteral("Parametros"));
    const QString atual = p.Get(QStringLiteral("Mensagem0")).toString();
    QString novo = atual;
    if (!novo.isEmpty())
        novo += QStringLiteral("\r\n");
    novo = (novo + marcador).trimmed();
    p.Set(QStringLiteral("Mensagem0"), novo);
}

void TFscNFeFRClass::CarregaDadosParametros()
{
    TFscNFeDANFEClass &o = Owner();
    TDanfeDataSet &p = DataSet(QStringLiteral("Parametros"));
    p.Limpa();
    p.Append();
    p.Set(QStringLiteral("ResumoCanhoto"), QString());
    p.Set(QStringLiteral("Mensagem0"), QString());
    p.Set(QStringLiteral("Contingencia_ID"), QString());
    p.Set(QStringLiteral("ConsultaAutenticidade"),
          QStringLiteral("Consulta de autenticidade no portal nacional da NF-e\r"
                         "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"));
    p.Set(QStringLiteral("ExibeICMSDesoneradoComoDesconto"), o.ExibeICMSDesoneradoComoDesconto);
    p.Set(QStringLiteral("poscanhoto"), QString::number(int(o.PosCanhoto)));
    p.Set(QStringLiteral("poscanhotolayout"), QString::number(int(o.PosCanhotoLayout)));

    if (FNFe && !FNFe->infNFe.ID.isEmpty()) {
        const TNFe &n = *FNFe;
        if (o.ExibeResumoCanhoto)
            p.Set(QStringLiteral("ResumoCanhoto"), !o.TextoResumoCanhoto.isEmpty()
                                                       ? o.TextoResumoCanhoto
                                                       : QStringLiteral("Emissão: ") + DataDANFE(n.Ide.dEmi) +
                                                             QStringLiteral("  Dest/Reme: ") + n.Dest.xNome +
                                                             QStringLiteral("  Valor Total: ") +
                                                             dinheiro(n.Total.ICMSTot.vNF));
        const int cStat = n.procNFe.cStat;
        if (n.Ide.tpAmb == TfscTipoAmbiente::taHomologacao)
            AdicionaMensagem0(QStringLiteral("SEM VALOR FISCAL"));
        if (cancelada(cStat) || cStat == 135 || o.Cancelada)
            AdicionaMensagem0(QStringLiteral("NFE CANCELADA"));
        if (denegada(cStat))
            AdicionaMensagem0(QStringLiteral("NFe DENEGADA pelo Fisco"));
        if (o.Protocolo.isEmpty() && n.procNFe.nProt.isEmpty())
            AdicionaMensagem0(QStringLiteral("Sem Autorização de Uso da SEFAZ"));
        if (n.Ide.tpImp == TfscTipoImpressao::tiSimplificado)
            AdicionaMensagem0(QStringLiteral("EMISSÃO NORMAL"));

        const QString protocoloDoc =
            n.procNFe.nProt + QLatin1Char(' ') +
            (n.procNFe.dhRecbto.isZero() ? QString() : DataHoraDANFE(n.procNFe.dhRecbto));
        switch (n.Ide.tpEmis) {
        case TfscTipoEmissao::teContingencia:
        case TfscTipoEmissao::teFSDA: {
            const QString chave = TFscNFe::GerarChaveContingencia(n);
            p.Set(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.Set(QStringLiteral("Contingencia_ID"), chave);
            p.Set(QStringLiteral("Contingencia_Descricao"), QStringLiteral("DADOS DA NF-E"));
            p.Set(QStringLiteral("Contingencia_Valor"), FormataChaveAcesso(chave));
            p.Set(QStringLiteral("ConsultaAutenticidade"), QString());
            break;
        }
        case TfscTipoEmissao::teDPEC:
            if (!n.procNFe.nProt.isEmpty()) {
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
                p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
            } else {
                p.Set(QStringLiteral("Contingencia_Descricao"), QStringLiteral("NÚMERO DE REGISTRO DPEC"));
                if (!o.Protocolo.isEmpty())
                    p.Set(QStringLiteral("Contingencia_Valor"), o.Protocolo);
            }
            break;
        case TfscTipoEmissao::teOffLine:
            p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
            p.Set(QStringLiteral("nProt"), n.procNFe.nProt);
            p.Set(QStringLiteral("dhRecbto"), dataHora(n.procNFe.dhRecbto));
            break;
        default: {
            p.Set(QStringLiteral("ChaveAcesso_Descricao"), QStringLiteral("CHAVE DE ACESSO"));
            p.Set(QStringLiteral("Contingencia_ID"), QString());
            if (o.Cancelada || cancelada(cStat))
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
            else if (denegada(cStat))
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
            else
                p.Set(QStringLiteral("Contingencia_Descricao"),
                      QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
            if (o.Protocolo.isEmpty()) {
                if (n.procNFe.nProt.isEmpty()) {
                    p.Set(QStringLiteral("Contingencia_Valor"),
                          QStringLiteral("NFe sem Autorização de Uso da SEFAZ"));
                } else {
                    p.Set(QStringLiteral("Contingencia_Valor"), protocoloDoc);
                    p.Set(QStringLiteral("nProt"), n.procNFe.nProt);
                    p.Set(QStringLiteral("dhRecbto"), dataHora(n.procNFe.dhRecbto));
                }
            } else {
                p.Set(QStringLiteral("Contingencia_Valor"), o.Protocolo);
                const int traco = o.Protocolo.indexOf(QLatin1Char('-'));
                if (traco >= 0) {
                    p.Set(QStringLiteral("nProt"), o.Protocolo.left(traco).trimmed());
                    platform::TDateTime dh;
                    const QDateTime lido = QDateTime::fromString(o.Protocolo.mid(traco + 1).trimmed(),
                                                                 QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                    if (lido.isValid())
                        dh = platform::TDateTime::fromDateTime(lido);
                    p.Set(QStringLiteral("dhRecbto"), dataHora(dh));
                } else {
                    p.Set(QStringLiteral("nProt"), o.Protocolo.trimmed());
                }
            }
            break;
        }
        }
        p.Set(QStringLiteral("QtdeItens"), n.Det.Count());
    }

    QString m0 = p.Get(QStringLiteral("Mensagem0")).toString();
    if (!m0.isEmpty())
        m0 += QStringLiteral("\n\r");
    p.Set(QStringLiteral("Mensagem0"), m0 + MarcaDaguaMSG);
    p.Set(QStringLiteral("LogoExpandido"), o.ExpandeLogoMarca ? QStringLiteral("1") : QStringLiteral("0"));
    p.Set(QStringLiteral("Sistema"),
          o.Sistema.isEmpty() ? QStringLiteral("Tavil - sistemas de gestão comercial") : o.Sistema);
    p.Set(QStringLiteral("Usuario"), o.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + o.Usuario);
    p.Set(QStringLiteral("Site"), o.Site);
    p.Set(QStringLiteral("Email"), o.Email);
    p.Set(QStringLiteral("Desconto"),
          o.ImprimeDescPorPercentual ? QStringLiteral("%") : QStringLiteral("VALOR"));
    p.Set(QStringLiteral("TotalLiquido"),
          o.ImprimeTotalLiquido ? QStringLiteral("LÍQUIDO") : QStringLiteral("TOTAL"));
    p.Set(QStringLiteral("LinhasPorPagina"), 0);
    p.Set(QStringLiteral("ExpandirDadosAdicionaisAuto"),
          o.ExpandirDadosAdicionaisAuto ? QStringLiteral("S") : QStringLiteral("N"));
    p.Set(QStringLiteral("sDisplayFormat"), QStringLiteral(",0.%.*d"));
    p.Set(QStringLiteral("iFormato"), int(o.CasasDecimais.Formato));
    p.Set(QStringLiteral("Mask_qCom"), o.CasasDecimais.MaskqCom);
    p.Set(QStringLiteral("Mask_vUnCom"), o.CasasDecimais.MaskvUnCom);
    p.Set(QStringLiteral("Casas_qCom"), o.CasasDecimais.qCom());
    p.Set(QStringLiteral("Casas_vUnCom"), o.CasasDecimais.vUnCom());
    p.Set(QStringLiteral("ImprimeDescAcrescItem"), int(o.ImprimeDescAcrescItem));
    if (!o.Logo.isEmpty()) {
        p.Set(QStringLiteral("Imagem"), o.Logo);
        QFile arquivo(o.Logo);
        if (QFileInfo(o.Logo).isFile() && arquivo.open(QIODevice::ReadOnly))
            p.Set(QStringLiteral("LogoCarregado"), arquivo.readAll());
        else
            p.Set(QStringLiteral("LogoCarregado"), o.Logo.toUtf8());
    }
}

void TFscNFeFRClass::CarregaDadosIdentificacao()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Identificacao"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TIde &i = n.Ide;
    d.Append();
    const QString id = SoDigitos(n.infNFe.ID);
    d.Set(QStringLiteral("Id"), id);
    d.Set(QStringLiteral("Versao"), n.infNFe.Versao);
    d.Set(QStringLiteral("Chave"), FormataChaveAcesso(id));
    d.Set(QStringLiteral("cUF"), QString::number(i.cUF));
    d.Set(QStringLiteral("cNF"), QString::number(i.cNF));
    d.Set(QStringLiteral("NatOp"), i.natOp);
    d.Set(QStringLiteral("IndPag"), IndicadorPagamentoToStr(i.indPag));
    d.Set(QStringLiteral("Mod_"), QString::number(i.modelo));
    d.Set(QStringLiteral("Serie"), QString::number(i.serie));
    d.Set(QStringLiteral("NNF"),
          Owner().FormatarNumeroDocumento ? FormataNumeroNF(QString::number(i.nNF)) : QString::number(i.nNF));
    d.Set(QStringLiteral("DEmi"), i.modelo == 65 ? DataHoraDANFE(i.dEmi) : DataDANFE(i.dEmi));
    d.Set(QStringLiteral("DSaiEnt"), i.dSaiEnt.isZero() ? QString() : DataDANFE(i.dSaiEnt));
    d.Set(QStringLiteral("TpNF"), TipoNFeToStr(i.tpNF));
    d.Set(QStringLiteral("CMunFG"), QString::number(i.cMunFG));
    d.Set(QStringLiteral("TpImp"), TipoImpressaoToStr(i.tpImp));
    d.Set(QStringLiteral("TpEmis"), TipoEmissaoToStr(i.tpEmis));
    d.Set(QStringLiteral("CDV"), QString::number(i.cDV));
    d.Set(QStringLiteral("TpAmb"), TipoAmbienteToStr(i.tpAmb));
    d.Set(QStringLiteral("FinNFe"), FinalidadeNFeToStr(i.finNFe));
    d.Set(QStringLiteral("ProcEmi"), ProcessoEmissaoToStr(i.procEmi));
    d.Set(QStringLiteral("VerProc"), i.verProc);
    QString hora;
    if (qFuzzyCompare(n.infNFe.Versao, 2.0)) {
        if (!i.hSaiEnt.isZero())
            hora = platform::FormatDateTime(QStringLiteral("hh:nn:ss"), i.hSaiEnt);
    } else if (!i.dSaiEnt.isZero() && i.dSaiEnt.time() != QTime(0, 0)) {
        hora = platform::FormatDateTime(QStringLiteral("hh:nn:ss"), i.dSaiEnt);
    }
    d.Set(QStringLiteral("HoraSaida"), hora);
    if (i.modelo == 65) {
        QString msg;
        if (i.tpEmis != TfscTipoEmissao::teNormal && n.procNFe.nProt.isEmpty())
            msg = QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização");
        if (i.tpAmb == TfscTipoAmbiente::taHomologacao)
            msg += QStringLiteral("\r\n\r\nEMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
        d.Set(QStringLiteral("MensagemFiscal"), msg.trimmed());
        QString url = n.infNFeSupl.urlChave;
        if (url.isEmpty() && FscNFe)
            url = FscNFe->GetURLConsultaNFCe(i.cUF, i.tpAmb, n.infNFe.Versao);
        d.Set(QStringLiteral("URL"), url);
    } else {
        d.Set(QStringLiteral("MensagemFiscal"), QString());
        d.Set(QStringLiteral("URL"), QString());
        d.Set(QStringLiteral("xPed"), n.compra.xPed);
    }
}

void TFscNFeFRClass::CarregaDadosEmitente()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Emitente"));
    d.Limpa();
    if (!FNFe)
        return;
    const TEmit &e = FNFe->Emit;
    const TEndereco &a = e.EnderEmit;
    d.Append();
    d.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(e.CNPJCPF));
    d.Set(QStringLiteral("XNome"), Owner().ManterNomeImpresso(e.xNome, e.xFant));
    d.Set(QStringLiteral("XFant"), e.xFant);
    d.Set(QStringLiteral("XLgr"), a.xLgr);
    d.Set(QStringLiteral("Nro"), a.nro);
    d.Set(QStringLiteral("XCpl"), a.xCpl);
    d.Set(QStringLiteral("XBairro"), a.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(a.cMun));
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(a.xMun));
    d.Set(QStringLiteral("UF"), a.UF);
    d.Set(QStringLiteral("CEP"), FormataCEP(a.CEP));
    d.Set(QStringLiteral("CPais"), QString::number(a.cPais));
    d.Set(QStringLiteral("XPais"), a.xPais);
    d.Set(QStringLiteral("Fone"), FormataFone(a.fone));
    d.Set(QStringLiteral("IE"), e.IE);
    d.Set(QStringLiteral("IM"), e.IM);
    d.Set(QStringLiteral("IEST"), e.IEST);
    d.Set(QStringLiteral("CRT"), CRTToStr(e.CRT));
    d.Set(QStringLiteral("DESCR_CST"), e.CRT == TfscCRT::crtSimplesNacional || e.CRT == TfscCRT::crtMEI
                                           ? QStringLiteral("CSOSN / CST")
                                           : QStringLiteral("CST"));
    auto v = [&](const char *campo) { return d.Get(QString::fromLatin1(campo)).toString().trimmed(); };
    QString ender = v("XLgr") + QStringLiteral(", ") + v("Nro");
    if (!v("XCpl").isEmpty())
        ender += QStringLiteral(", ") + v("XCpl");
    ender += QStringLiteral(" - ") + v("XBairro") + QStringLiteral(" - ") + v("XMun") +
             QStringLiteral(" - ") + v("UF") + QStringLiteral(" - CEP: ") + v("CEP") +
             QStringLiteral("\r Fone: ") + v("Fone");
    if (!Owner().Site.isEmpty())
        ender += QLatin1Char('\r') + Owner().Site;
    if (!Owner().Email.isEmpty())
        ender += QLatin1Char('\r') + Owner().Email;
    d.Set(QStringLiteral("DADOS_ENDERECO"), ender);
}

void TFscNFeFRClass::CarregaDadosDestinatario()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Destinatario"));
    d.Limpa();
    if (!FNFe)
        return;
    const TDest &e = FNFe->Dest;
    const TEndereco &a = e.EnderDest;
    d.Append();
    const bool estrangeiro = !e.idEstrangeiro.isEmpty();
    d.Set(QStringLiteral("CNPJCPF"), estrangeiro ? e.idEstrangeiro : FormataDocumentoDANFE(e.CNPJCPF));
    d.Set(QStringLiteral("IE"), e.IE);
    d.Set(QStringLiteral("XNome"), e.xNome);
    d.Set(QStringLiteral("XLgr"), a.xLgr);
    d.Set(QStringLiteral("Nro"), a.nro);
    d.Set(QStringLiteral("XCpl"), a.xCpl);
    d.Set(QStringLiteral("XBairro"), a.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(a.cMun));
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(a.xMun));
    d.Set(QStringLiteral("UF"), a.UF);
    d.Set(QStringLiteral("CEP"), FormataCEP(a.CEP));
    d.Set(QStringLiteral("CPais"), QString::number(a.cPais));
    d.Set(QStringLiteral("XPais"), a.xPais);
    d.Set(QStringLiteral("Fone"), FormataFone(a.fone));
    d.Set(QStringLiteral("Consumidor"), QString());
    if (DataSet(QStringLiteral("Identificacao")).Get(QStringLiteral("Mod_")).toString() !=
        QLatin1String("65"))
        return;
    const QString doc = d.Get(QStringLiteral("CNPJCPF")).toString().trimmed();
    const QString nome = e.xNome.trimmed();
    QString c;
    if (estrangeiro)
        c = QStringLiteral("ESTRANGEIRO: ") + doc + QLatin1Char(' ') + nome;
    else if (doc.isEmpty())
        c = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    else
        c = (e.CNPJCPF.size() == 11 ? QStringLiteral("CONSUMIDOR CPF: ")
                                    : QStringLiteral("CONSUMIDOR CNPJ: ")) +
            doc + QLatin1Char(' ') + nome;
    if (!a.xLgr.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xLgr.trimmed() + QStringLiteral(", ") + a.nro.trimmed();
    if (!a.xCpl.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xCpl.trimmed();
    if (!a.xMun.trimmed().isEmpty())
        c += QLatin1Char('\r') + a.xBairro.trimmed() + QStringLiteral(" - ") +
             d.Get(QStringLiteral("XMun")).toString().trimmed() + QLatin1Char('/') + a.UF.trimmed();
    d.Set(QStringLiteral("Consumidor"), c);
}

void TFscNFeFRClass::CarregaDadosProdutos()
{
    if (DataSet(QStringLiteral("Parametros")).Vazio())
        CarregaDadosParametros();
    TDanfeDataSet &d = DataSet(QStringLiteral("DadosProdutos"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TFscNFeDANFEClass &o = Owner();
    const QString id = SoDigitos(n.infNFe.ID);
    for (int i = 0; i < n.Det.Count(); ++i) {
        const auto &det = n.Det.Items(i);
        const TProd &p = det.Prod;
        const TICMS &icms = det.Imposto.ICMS;
        d.Append();
        d.Set(QStringLiteral("ChaveNFe"), id);
        d.Set(QStringLiteral("CProd"), o.ManterCodigo(p.cEAN, p.cProd));
        d.Set(QStringLiteral("cEAN"), p.cEAN);
        d.Set(QStringLiteral("XProd"), QString(p.xProd).replace(QLatin1Char(';'), QLatin1Char('\r')));
        d.Set(QStringLiteral("VProd"), o.ManterVprod(p.vProd, p.vDesc));
        d.Set(QStringLiteral("VTotTrib"), o.ManterdvTotTrib(det.Imposto.vTotTrib));
        d.Set(QStringLiteral("infAdProd"), o.ManterinfAdProd(n, i));
        d.Set(QStringLiteral("DescricaoProduto"), o.ManterXProd(n, i));
        d.Set(QStringLiteral("NCM"), p.NCM);
        d.Set(QStringLiteral("EXTIPI"), p.EXTIPI);
        d.Set(QStringLiteral("genero"), QString());
        d.Set(QStringLiteral("CFOP"), p.CFOP);
        d.Set(QStringLiteral("UCom"), p.uCom);
        d.Set(QStringLiteral("cEANTrib"), p.cEANTrib);
        d.Set(QStringLiteral("UTrib"), p.uTrib);
        d.Set(QStringLiteral("QCom"), p.qCom.toDouble());
        d.Set(QStringLiteral("VUnCom"), p.vUnCom);
        d.Set(QStringLiteral("QTrib"), p.qTrib.toDouble());
        d.Set(QStringLiteral("vUnTrib"), p.vUnTrib);
        d.Set(QStringLiteral("vFrete"), dinheiro(p.vFrete));
        d.Set(QStringLiteral("vSeg"), dinheiro(p.vSeg));
        d.Set(QStringLiteral("vOutro"), dinheiro(p.vOutro));
        QString unidade = p.uCom, quantidade = o.FormatarQuantidade(p.qCom.toDouble(), true),
                valorUnitario = o.FormatarValorUnitario(p.vUnCom);
        if (o.ImprimeValor == TImprimirUnidQtdeValor::iuTributavel) {
            unidade = p.uTrib;
            quantidade = o.FormatarQuantidade(p.qTrib.toDouble(), true);
            valorUnitario = o.FormatarValorUnitario(p.vUnTrib);
        } else if (o.ImprimeValor == TImprimirUnidQtdeValor::iuComercialETributavel && p.uCom != p.uTrib) {
            unidade = o.ManterUnidades(p.uCom, p.uTrib);
            quantidade = o.ManterQuantidades(p.qCom.toDouble(), p.qTrib.toDouble());
            valorUnitario = o.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
        }
        d.Set(QStringLiteral("Unidade"), unidade);
        d.Set(QStringLiteral("Quantidade"), quantidade);
        d.Set(QStringLiteral("ValorUnitario"), valorUnitario);
        d.Set(QStringLiteral("vDesc"), DinheiroDANFE(o.ManterVDesc(p.vDesc, p.vUnCom, p.qCom.toDouble())));
        d.Set(QStringLiteral("ORIGEM"), OrigemMercadoriaToStr(icms.orig));
        d.Set(QStringLiteral("CST"), o.ManterCst(n.Emit.CRT, icms.CSOSN, icms.CST));
        d.Set(QStringLiteral("vBC"), dinheiro(icms.vBC));
        d.Set(QStringLiteral("pICMS"), dinheiro(icms.pICMS));
        d.Set(QStringLiteral("vICMS"), dinheiro(icms.vICMS));
        d.Set(QStringLiteral("vBcST"), dinheiro(icms.vBCST));
        d.Set(QStringLiteral("pMVAST"), dinheiro(icms.pMVAST));
        d.Set(QStringLiteral("pICMSST"), dinheiro(icms.pICMSST));
        d.Set(QStringLiteral("vICMSST"), dinheiro(icms.vICMSST));
        d.Set(QStringLiteral("vIPI"), dinheiro(det.Imposto.IPI.vIPI));
        d.Set(QStringLiteral("pIPI"), dinheiro(det.Imposto.IPI.pIPI));
        d.Set(QStringLiteral("vIPIDevol"), dinheiro(det.vIPIDevol));
        d.Set(QStringLiteral("vISSQN"), dinheiro(det.Imposto.ISSQN.vISSQN));
        d.Set(QStringLiteral("vBcISSQN"), dinheiro(det.Imposto.ISSQN.vBC));
        d.Set(QStringLiteral("ValorDescontos"), DinheiroDANFE(o.CalcularValorDescontoItem(n, i)));
        d.Set(QStringLiteral("ValorLiquido"), DinheiroDANFE(o.CalcularValorLiquidoItem(n, i)));
        d.Set(QStringLiteral("ValorAcrescimos"), dinheiro(p.vOutro + p.vFrete + p.vSeg));
        d.Set(QStringLiteral("xPed"), p.xPed);
        d.Set(QStringLiteral("nItemPed"), p.nItem);
    }
}

void TFscNFeFRClass::CarregaDadosCalculoImposto()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("CalculoImposto"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TICMSTot &t = n.Total.ICMSTot;
    d.Append();
    const std::pair<const char *, Currency> valores[] = {{"VBC", t.vBC},
                                                         {"VICMS", t.vICMS},
                                                         {"VBCST", t.vBCST},
                                                         {"VST", t.vST},
                                                         {"VProd", t.vProd},
                                                         {"VFrete", t.vFrete},
                                                         {"VSeg", t.vSeg},
                                                         {"VDesc", t.vDesc},
                                                         {"vICMSDeson", t.vICMSDeson},
                                                         {"VII", t.vII},
                                                         {"VIPI", t.vIPI},
                                                         {"VPIS", t.vPIS},
                                                         {"VCOFINS", t.vCOFINS},
                                                         {"VOutro", t.vOutro},
                                                         {"VNF", t.vNF},
                                                         {"VFCP", t.vFCP},
                                                         {"VFCPST", t.vFCPST},
                                                         {"VFCPSTRet", t.vFCPSTRet},
                                                         {"VIPIDevol", t.vIPIDevol}};
    for (const auto &[campo, v] : valores)
        d.Set(QString::fromLatin1(campo), v.toDouble());
    if (Owner().ImprimeTributos == TfscTributos::trbNormal || n.Ide.modelo == 65)
        d.Set(QStringLiteral("VTotTrib"), t.vTotTrib.toDouble());
    d.Set(QStringLiteral("ValorApagar"), t.vNF.toDouble());
    d.Set(QStringLiteral("VTribPerc"),
          Owner().ManterVTribPerc(t.vTotTrib.toDouble(), t.vProd.toDouble(), t.vNF.toDouble()));
    if (!Owner().FonteTributos.isEmpty())
        d.Set(QStringLiteral("VTribFonte"),
              QStringLiteral("(Fonte: ") + Owner().FonteTributos + QLatin1Char(')'));
    d.Set(QStringLiteral("vTroco"), n.pag.vTroco.toDouble());
    d.Set(QStringLiteral("vTotPago"), (t.vNF + n.pag.vTroco).toDouble());
}

void TFscNFeFRClass::CarregaDadosTransportador()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Transportador"));
    d.Limpa();
    if (!FNFe)
        return;
    const TTransp &t = FNFe->Transp;
    d.Append();
    const TfscVersaoDF versao = FNFe->infNFe.Versao < 4.0 ? TfscVersaoDF::ve310 : TfscVersaoDF::ve400;
    d.Set(QStringLiteral("ModFrete"), ModalidadeFreteToDescricao(t.modFrete, versao));
    d.Set(QStringLiteral("CNPJCPF"), FormataDocumentoDANFE(t.Transporta.CNPJCPF));
    d.Set(QStringLiteral("XNome"), t.Transporta.xNome);
    d.Set(QStringLiteral("IE"), t.Transporta.IE);
    d.Set(QStringLiteral("XEnder"), t.Transporta.xEnder);
    d.Set(QStringLiteral("XMun"), NormalizaNomeMunicipio(t.Transporta.xMun));
    d.Set(QStringLiteral("UF"), t.Transporta.UF);
}

void TFscNFeFRClass::CarregaDadosVeiculo()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Veiculo"));
    d.Limpa();
    if (!FNFe)
        return;
    d.Append();
    d.Set(QStringLiteral("PLACA"), FNFe->Transp.veicTransp.placa);
    d.Set(QStringLiteral("UF"), FNFe->Transp.veicTransp.UF);
    d.Set(QStringLiteral("RNTC"), FNFe->Transp.veicTransp.RNTC);
}

void TFscNFeFRClass::CarregaDadosVolumes()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Volumes"));
    d.Limpa();
    if (!FNFe)
        return;
    for (const auto &v : FNFe->Transp.Vol) {
        d.Append();
        d.Set(QStringLiteral("QVol"), double(v.qVol));
        d.Set(QStringLiteral("Esp"), v.esp);
        d.Set(QStringLiteral("Marca"), v.marca);
        d.Set(QStringLiteral("NVol"), v.nVol);
        d.Set(QStringLiteral("PesoL"), v.pesoL.toDouble());
        d.Set(QStringLiteral("PesoB"), v.pesoB.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosDuplicatas()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Duplicatas"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    if (Owner().ExibeCampoFatura && n.Ide.indPag == TfscIndicadorPagamento::ipVista &&
        n.infNFe.Versao <= 3.10)
        return;
    for (const auto &dup : n.Cobr.Dup) {
        d.Append();
        d.Set(QStringLiteral("ChaveNFe"), SoDigitos(n.infNFe.ID));
        d.Set(QStringLiteral("NDup"), dup.nDup);
        d.Set(QStringLiteral("DVenc"), DataDANFE(dup.dVenc));
        d.Set(QStringLiteral("VDup"), dup.vDup.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosISSQN()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("ISSQN"));
    d.Limpa();
    if (!FNFe)
        return;
    const TISSQNtot &t = FNFe->Total.ISSQNtot;
    d.Append();
    d.Set(QStringLiteral("vSERV"), t.vServ.toDouble());
    d.Set(QStringLiteral("vBC"), t.vBC.toDouble());
    d.Set(QStringLiteral("vISS"), t.vISS.toDouble());
    d.Set(QStringLiteral("vDescIncond"), t.vDescIncond.toDouble());
    d.Set(QStringLiteral("vISSRet"), t.vISSRet.toDouble());
}

namespace {
void carregaLocal(TDanfeDataSet &d, const TLocal &l)
{
    d.Limpa();
    if (l.xLgr.isEmpty())
        return;
    d.Append();
    d.Set(QStringLiteral("CNPJ"), FormataDocumentoDANFE(l.CNPJCPF));
    d.Set(QStringLiteral("XLgr"), l.xLgr);
    d.Set(QStringLiteral("Nro"), l.nro);
    d.Set(QStringLiteral("XCpl"), l.xCpl);
    d.Set(QStringLiteral("XBairro"), l.xBairro);
    d.Set(QStringLiteral("CMun"), QString::number(l.cMun));
    d.Set(QStringLiteral("XMun"), TFscNFeFRClass::NormalizaNomeMunicipio(l.xMun));
    d.Set(QStringLiteral("UF"), l.UF);
    d.Set(QStringLiteral("XNome"), l.xNome);
    d.Set(QStringLiteral("CEP"), TFscNFeFRClass::FormataCEP(l.CEP));
    d.Set(QStringLiteral("XPais"), l.xPais);
    d.Set(QStringLiteral("Fone"), TFscNFeFRClass::FormataFone(l.fone));
    d.Set(QStringLiteral("IE"), l.IE);
}
} // namespace

void TFscNFeFRClass::CarregaDadosLocalRetirada()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("LocalRetirada"));
    d.Limpa();
    if (FNFe)
        carregaLocal(d, FNFe->Retirada);
}

void TFscNFeFRClass::CarregaDadosLocalEntrega()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("LocalEntrega"));
    d.Limpa();
    if (FNFe)
        carregaLocal(d, FNFe->Entrega);
}

void TFscNFeFRClass::CarregaDadosFatura()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Fatura"));
    d.Limpa();
    if (!FNFe || !Owner().ExibeCampoFatura)
        return;
    const TNFe &n = *FNFe;
    const bool v4 = n.infNFe.Versao >= 4.0;
    const QString &nFat = n.Cobr.Fat.nFat;
    if (nFat.isEmpty() && (v4 || n.Ide.indPag == TfscIndicadorPagamento::ipOutras))
        return;
    d.Append();
    d.Set(QStringLiteral("iForma"), int(n.Ide.indPag));
    QString pagamento;
    if (v4)
        pagamento = QStringLiteral("DADOS DA FATURA");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipVista)
        pagamento = QStringLiteral("PAGAMENTO À VISTA");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipPrazo)
        pagamento = QStringLiteral("PAGAMENTO A PRAZO");
    else if (n.Ide.indPag == TfscIndicadorPagamento::ipOutras)
        pagamento = QStringLiteral("OUTROS");
    d.Set(QStringLiteral("Pagamento"), pagamento);
    if (!nFat.isEmpty()) {
        d.Set(QStringLiteral("nFat"), nFat);
        d.Set(QStringLiteral("vOrig"), n.Cobr.Fat.vOrig.toDouble());
        d.Set(QStringLiteral("vDesc"), n.Cobr.Fat.vDesc.toDouble());
        d.Set(QStringLiteral("vLiq"), n.Cobr.Fat.vLiq.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosPagamento()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Pagamento"));
    d.Limpa();
    if (!FNFe || Owner().ExibeCampoDePagamento != TfscInformacoesDePagamento::eipQuadro)
        return;
    for (const auto &p : FNFe->pag) {
        d.Append();
        d.Set(QStringLiteral("tPag"), FormaPagamentoToDescricao(p.tPag, p.xPag));
        d.Set(QStringLiteral("vPag"), p.vPag.toDouble());
        d.Set(QStringLiteral("CNPJ"),
              FormataDocumentoDANFE(SoDigitos(p.CNPJ).rightJustified(14, QLatin1Char('0'))));
        d.Set(QStringLiteral("tBand"), BandeiraCartaoToDescricao(p.tBand));
        d.Set(QStringLiteral("cAut"), p.cAut);
    }
    if (FNFe->pag.vTroco > Currency()) {
        d.Append();
        d.Set(QStringLiteral("tPag"), QStringLiteral("Troco R$"));
        d.Set(QStringLiteral("vPag"), FNFe->pag.vTroco.toDouble());
    }
}

void TFscNFeFRClass::CarregaDadosInformacoesAdicionais()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("InformacoesAdicionais"));
    d.Limpa();
    if (!FNFe)
        return;
    const TNFe &n = *FNFe;
    const TFscNFeDANFEClass &o = Owner();
    QString contingencia;
    if (n.Ide.tpEmis == TfscTipoEmissao::teSVCAN || n.Ide.tpEmis == TfscTipoEmissao::teSVCRS)
        contingencia =
            QStringLiteral("<b>CONTINGÊNCIA %1 Entrada em contingência em: %2 com justificativa: %3.</b>\r\n")
                .arg(n.Ide.tpEmis == TfscTipoEmissao::teSVCAN ? QStringLiteral("SVC-AN")
                                                              : QStringLiteral("SVC-RS"),
                     DataHoraDANFE(n.Ide.dhCont), n.Ide.xJust);
    const QString texto = contingencia + o.ManterDocreferenciados(n) + o.ManterPagamentos(n) +
                          o.ManterSuframa(n) + o.ManterInfAdFisco(n) + o.ManterObsFisco(n) +
                          o.ManterProcreferenciado(n) + o.ManterInfContr(n) + o.ManterInfCompl(n) +
                          o.ManterContingencia(n);
    d.Append();
    if (!texto.trimmed().isEmpty()) {
        // Split at ";", a part in double quotes is taken whole.
        QStringList partes;
        QString atual;
        bool aspas = false;
        for (const QChar c : texto) {
            if (c == QLatin1Char('"')) {
                aspas = !aspas;
                continue;
            }
            if (c == QLatin1Char(';') && !aspas) {
                partes << atual;
                atual.clear();
                continue;
            }
            atual += c;
        }
        partes << atual;
        QString obs;
        for (const QString &parte : partes) {
            if (parte.isEmpty() && &parte == &partes.last())
                continue;
            obs += parte + QStringLiteral("\r\n");
        }
        d.Set(QStringLiteral("OBS"), obs);
        d.Set(QStringLiteral("LinhasOBS"), 1);
    } else {
        d.Set(QStringLiteral("OBS"), QString());
        d.Set(QStringLiteral("LinhasOBS"), 0);
    }
    d.Set(QStringLiteral("MensagemSEFAZ"), n.procNFe.xMsg);
}

void TFscNFeFRClass::CarregaDadosEventos()
{
    TDanfeDataSet &d = DataSet(QStringLiteral("Eventos"));
    d.DefineCampos(camposEventos());
    if (!FEvento)
        return;
    for (const auto &ev : FEvento->Evento) {
        const TInfEvento &i = ev.InfEvento;
        const QString chave = i.chNFe;
        d.Append();
        d.Set(QStringLiteral("DescricaoTipoEvento"), TInfEvento::DescricaoTipoEvento(i.tpEvento));
        d.Set(QStringLiteral("Modelo"), chave.mid(20, 2));
        d.Set(QStringLiteral("Serie"), chave.mid(22, 3));
        d.Set(QStringLiteral("Numero"), chave.mid(25, 9));
        d.Set(QStringLiteral("MesAno"), chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2));
        d.Set(QStringLiteral("Barras"), chave);
        d.Set(QStringLiteral("ChaveAcesso"), FormataChaveAcesso(chave));
        d.Set(QStringLiteral("cOrgao"), i.cOrgao());
        d.Set(QStringLiteral("tpAmb"), textoAmbiente(i.tpAmb));
        d.Set(QStringLiteral("dhEvento"), dataHora(i.dhEvento));
        d.Set(QStringLiteral("TipoEvento"), i.TipoEvento());
        d.Set(QStringLiteral("DescEvento"), i.DescEvento());
        d.Set(QStringLiteral("nSeqEvento"), i.nSeqEvento);
        d.Set(QStringLiteral("versaoEvento"), i.versaoEvento);
        d.Set(QStringLiteral("cStat"), ev.RetInfEvento.cStat);
        d.Set(QStringLiteral("xMotivo"), ev.RetInfEvento.xMotivo);
        d.Set(QStringLiteral("nProt"), ev.RetInfEvento.nProt);
        d.Set(QStringLiteral("dhRegEvento"), dataHora(ev.RetInfEvento.dhRegEvento));
        if (i.tpEvento == TfscTpEvento::teCCe) {
            QString cond = i.detEvento.xCondUso();
            cond.replace(QStringLiteral("com: I"), QStringLiteral("com:\r I"))
                .replace(QLatin1Char(';'), QStringLiteral(";\r"));
            QString correcao = i.detEvento.xCorrecao;
            if (!QuebraDeLinha.isEmpty())
                correcao.replace(QuebraDeLinha, QStringLiteral("\r"));
            d.Set(QStringLiteral("xCondUso"), cond);
            d.Set(QStringLiteral("xCorrecao"), correcao);
        } else if (i.tpEvento == TfscTpEvento::teInsucessoEntregaNFe) {
            d.Set(QStringLiteral("xJust"), i.detEvento.xJustMotivo);
        } else {
            d.Set(QStringLiteral("xJust"), i.detEvento.xJust);
        }
    }
}

void TFscNFeFRClass::CarregaDadosInutilizacao()
{
    FNFe = nullptr;
    CarregaDadosParametros();
    TDanfeDataSet &d = DataSet(QStringLiteral("Inutilizacao"));
    d.DefineCampos(camposInutilizacao());
    if (!FInutilizacao)
        return;
    const TRetInutNFe &r = *FInutilizacao;
    d.Append();
    d.Set(QStringLiteral("ID"), SoDigitos(r.Id));
    d.Set(QStringLiteral("CNPJ"),
          FormataDocumentoDANFE(SoDigitos(r.CNPJ).rightJustified(14, QLatin1Char('0'))));
    d.Set(QStringLiteral("nProt"), r.nProt);
    d.Set(QStringLiteral("xJust"), r.xJust);
    d.Set(QStringLiteral("versao"), r.versao);
    d.Set(QStringLiteral("verAplic"), r.verAplic);
    d.Set(QStringLiteral("xMotivo"), r.xMotivo);
    d.Set(QStringLiteral("Modelo"), r.Modelo);
    d.Set(QStringLiteral("Serie"), r.Serie);
    d.Set(QStringLiteral("Ano"), r.ano);
    d.Set(QStringLiteral("nNFIni"), r.nNFIni);
    d.Set(QStringLiteral("nNFFin"), r.nNFFin);
    d.Set(QStringLiteral("cStat"), r.cStat);
    d.Set(QStringLiteral("dhRecbto"), dataHora(r.dhRecbto));
    d.Set(QStringLiteral("cUF"), CodigoUFToUF(r.cUF));
    d.Set(QStringLiteral("TpAmb"), textoAmbiente(r.tpAmb));
}

QString TFscNFeFRClass::TextoQrCode() const
{
    if (!FNFe)
        return {};
    const TNFe &n = *FNFe;
    const QString qr = n.infNFeSupl.qrCode.trimmed();
    if (!qr.isEmpty() || !FscNFe || !n.procNFe.nProt.trimmed().isEmpty())
        return qr;
    const QString dest = !n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro : n.Dest.CNPJCPF;
    return FscNFe->GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, SoDigitos(n.infNFe.ID), dest, n.Ide.dEmi,
                                n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, n.Signature.DigestValue,
                                n.infNFe.Versao);
}

} // namespace tavil::fiscal
