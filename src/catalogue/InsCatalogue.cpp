#include "catalogue/InsCatalogue.h"

#include "catalogue/CatalogueRows.h"

namespace InsCatalogue {

// The function-block calls depend on the project: the program group fills
// them in, so the catalogue holds the group empty.
void AddFunctionBlockCallGroup(QList<InsGroup>& groups) {
    groups.append(Catalogue::MakeGroup("调用功能块"));
}

namespace {

using Builder = void (*)(QList<InsGroup>&);

// The builders in the order in which they stand.
const Builder Builders[] = {
    AddBusGroup,          AddAppliedGroup,     AddBasicSystemGroup,       AddBitOutputGroup,
    AddCounterInputGroup, AddPulseOutputGroup, AddFunctionBlockCallGroup, AddContactGroup,
    AddSerialCommGroup,
};

}  // namespace

QList<InsGroup> BuilderOrder() {
    QList<InsGroup> groups;
    for (Builder add : Builders)
        add(groups);
    return groups;
}

QList<InsGroup> LibraryOrder() {
    // The instruction-set tree opens its sub-folders by category index:
    // contacts first, applied instructions fourth, pulse output sixth, serial
    // communication seventh and the bus eighth, the function blocks last.
    const Builder order[] = {
        AddContactGroup,    AddBasicSystemGroup,  AddBitOutputGroup,
        AddAppliedGroup,    AddCounterInputGroup, AddPulseOutputGroup,
        AddSerialCommGroup, AddBusGroup,          AddFunctionBlockCallGroup,
    };
    QList<InsGroup> groups;
    for (Builder add : order)
        add(groups);
    return groups;
}

}  // namespace InsCatalogue
